#include "spu_timing.h"

namespace pashti {
namespace {

uint32_t ReadBig(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Bytes of arguments that follow a command, or -1 for a command that ends
// the sequence (0xFF, or one this reader does not know).
int ArgumentBytes(uint8_t cmd) {
  switch (cmd) {
    case 0x00: case 0x01: case 0x02: return 0;
    case 0x03: case 0x04: return 2;
    case 0x05: case 0x85: return 6;
    case 0x06: return 4;
    case 0x86: return 8;
    case 0x83: return 768;
    case 0x84: return 256;
    default: return -1;
  }
}

}  // namespace

int64_t SpuDateToMs(unsigned date) { return (static_cast<int64_t>(date) << 10) / 90; }

std::optional<SpuTiming> ReadSpuTiming(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 10) return std::nullopt;
  // A unit whose first two bytes are zero uses 4-byte offsets (HD variant).
  const bool wide = ReadBig(data, 2) == 0;
  const int offsetBytes = wide ? 4 : 2;
  size_t pos = ReadBig(data + (wide ? 6 : 2), offsetBytes);
  if (pos == 0 || pos + 2 + offsetBytes >= size) return std::nullopt;

  SpuTiming timing;
  bool started = false;
  // Each sequence links to the next; the last links to itself. Offsets only
  // move forward, so the walk ends.
  while (pos + 2 + offsetBytes < size) {
    const unsigned date = ReadBig(data + pos, 2);
    const size_t next = ReadBig(data + pos + 2, offsetBytes);
    size_t at = pos + 2 + offsetBytes;
    while (at < size) {
      const uint8_t cmd = data[at++];
      if ((cmd == 0x00 || cmd == 0x01) && !started) {
        started = true;
        timing.forced = cmd == 0x00;
        timing.startMs = SpuDateToMs(date);
      } else if (cmd == 0x02 && !timing.stopMs) {
        timing.stopMs = SpuDateToMs(date);
      }
      const int args = ArgumentBytes(cmd);
      if (args < 0) break;
      at += static_cast<size_t>(args);
    }
    if (next <= pos) break;
    pos = next;
  }
  return timing;
}

}  // namespace pashti
