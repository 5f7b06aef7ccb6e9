#include "sub_packets.h"

#include <algorithm>
#include <optional>

namespace pashti {
namespace {

constexpr uint8_t kPackStart = 0xBA;
constexpr uint8_t kPrivateStream1 = 0xBD;
// Start codes from here on begin a packet with a 16-bit length: system
// header, stream map, padding, private and elementary streams.
constexpr uint8_t kFirstSizedPacket = 0xBB;
constexpr size_t kFirstWindow = 1 << 16;

size_t Be16(const uint8_t* p) { return (static_cast<size_t>(p[0]) << 8) | p[1]; }
size_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

// Offset of the next 00 00 01 at or after from; size when there is none.
size_t FindStartCode(const uint8_t* data, size_t size, size_t from) {
  for (size_t i = from; i + 3 <= size; ++i) {
    if (data[i + 2] > 1) {
      i += 2;  // no start code can begin at i, i + 1 or i + 2
      continue;
    }
    if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) return i;
  }
  return size;
}

// Offset of a PES packet's payload within its body (the bytes after its
// length field); none when the header does not fit the packet.
std::optional<size_t> PayloadStart(const uint8_t* body, size_t length) {
  if (length == 0) return std::nullopt;
  if ((body[0] & 0xC0) == 0x80) {  // MPEG-2: flags, flags, header length
    if (length < 3) return std::nullopt;
    const size_t start = 3 + static_cast<size_t>(body[2]);
    return start <= length ? std::optional<size_t>(start) : std::nullopt;
  }
  // MPEG-1: up to 16 stuffing bytes, a buffer size, then the time stamps.
  size_t i = 0;
  while (i < length && i < 16 && body[i] == 0xFF) ++i;
  if (i < length && (body[i] & 0xC0) == 0x40) i += 2;
  if (i >= length) return std::nullopt;
  if ((body[i] & 0xF0) == 0x20) i += 5;
  else if ((body[i] & 0xF0) == 0x30) i += 10;
  else if (body[i] == 0x0F) i += 1;
  else return std::nullopt;
  return i <= length ? std::optional<size_t>(i) : std::nullopt;
}

// The unit's own size from its first bytes; 0 while not known yet.
size_t DeclaredSize(const std::vector<uint8_t>& spu) {
  if (spu.size() >= 2 && Be16(spu.data()) != 0) return Be16(spu.data());
  if (spu.size() >= 6 && Be16(spu.data()) == 0) return Be32(spu.data() + 2);
  return 0;
}

}  // namespace

SpuScan ScanForSpu(const uint8_t* data, size_t size, uint8_t substream) {
  SpuScan out;
  std::vector<uint8_t> spu;
  size_t need = 0;
  size_t at = 0;
  for (;;) {
    const size_t code = FindStartCode(data, size, at);
    if (code + 4 > size) break;
    const uint8_t id = data[code + 3];
    at = code + 4;
    if (id == kPackStart) {
      if (at >= size) break;
      if ((data[at] & 0xC0) == 0x40) {  // MPEG-2: 10 bytes and their stuffing
        if (at + 10 > size) break;
        at += 10 + (data[at + 9] & 0x07);
      } else if ((data[at] & 0xF0) == 0x20) {  // MPEG-1
        at += 8;
      }
      continue;
    }
    if (id < kFirstSizedPacket) continue;  // a stray code: look further
    if (at + 2 > size) break;
    const size_t length = Be16(data + at);
    const uint8_t* body = data + at + 2;
    if (length > size - (at + 2)) break;  // the packet goes past the bytes at hand
    at += 2 + length;
    if (id != kPrivateStream1) continue;
    const auto start = PayloadStart(body, length);
    if (!start || *start >= length || body[*start] != substream) continue;
    spu.insert(spu.end(), body + *start + 1, body + length);
    if (need == 0) {
      need = DeclaredSize(spu);
      if (need != 0 && (need < 4 || need > kMaxSpuSpan)) return out;  // no such unit
    }
    if (need != 0 && spu.size() >= need) {
      spu.resize(need);
      out.spu = std::move(spu);
      return out;
    }
  }
  out.cutShort = true;
  return out;
}

std::vector<uint8_t> ReadSpuAt(const RegularFile& sub, uint64_t pos, uint64_t end, uint8_t substream) {
  end = std::min(end, sub.Size());
  if (pos >= end) return {};
  const size_t limit = static_cast<size_t>(std::min<uint64_t>(end - pos, kMaxSpuSpan));
  // Most units fit the first window; a larger one is read again in a larger window.
  size_t window = std::min(limit, kFirstWindow);
  std::vector<uint8_t> bytes;
  for (;;) {
    bytes.resize(window);
    bytes.resize(sub.ReadAt(pos, bytes.data(), window));
    SpuScan scan = ScanForSpu(bytes.data(), bytes.size(), substream);
    if (!scan.spu.empty() || !scan.cutShort || bytes.size() < window || window == limit) return std::move(scan.spu);
    window = std::min(limit, window * 2);
  }
}

}  // namespace pashti
