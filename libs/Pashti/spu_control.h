// The display control sequences of a DVD subpicture unit, walked the way the
// decoder walks them: from the table's offset, each sequence's commands up
// to 0xFF (or a command not known), then on along the sequence links while
// they move forward.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pashti {

struct SpuCommand {
  uint8_t code = 0;
  unsigned date = 0;  // the sequence's date, in units of 1024/90000 s
  size_t args = 0;    // offset of the command's first argument byte
};

// Bytes of arguments that follow a command, or -1 for a command that ends
// the sequence (0xFF, or one not known).
int SpuArgumentBytes(uint8_t code);

// Calls take(command) for each command; false when the unit is too short or
// its sequence table lies outside it (no command was walked).
template <typename F>
bool ForEachSpuCommand(const uint8_t* data, size_t size, F&& take) {
  if (data == nullptr || size < 10) return false;
  const auto big = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | data[at + static_cast<size_t>(i)];
    return v;
  };
  // A unit whose first two bytes are zero uses 4-byte offsets (HD variant).
  const bool wide = big(0, 2) == 0;
  const int offsetBytes = wide ? 4 : 2;
  size_t pos = big(wide ? 6 : 2, offsetBytes);
  if (pos == 0 || pos + 2 + offsetBytes >= size) return false;
  while (pos + 2 + offsetBytes < size) {
    const unsigned date = big(pos, 2);
    const size_t next = big(pos + 2, offsetBytes);
    size_t at = pos + 2 + static_cast<size_t>(offsetBytes);
    while (at < size) {
      const uint8_t code = data[at++];
      take(SpuCommand{code, date, at});
      const int args = SpuArgumentBytes(code);
      if (args < 0) break;
      at += static_cast<size_t>(args);
    }
    if (next <= pos) break;
    pos = next;
  }
  return true;
}

}  // namespace pashti
