#include "sub_packets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>

namespace pashti {
namespace {

constexpr uint8_t kPackStart = 0xBA;
constexpr uint8_t kPrivateStream1 = 0xBD;
// Start codes from here on begin a packet with a 16-bit length: system
// header, stream map, padding, private and elementary streams.
constexpr uint8_t kFirstSizedPacket = 0xBB;
// Bytes read from the source at once.
constexpr size_t kChunk = size_t{1} << 20;

size_t Be16(const uint8_t* p) { return (static_cast<size_t>(p[0]) << 8) | p[1]; }
size_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

// The source seen through a buffer that only moves forward: each byte is
// read from the source once, bytes before the last place asked for are let
// go, and bytes never asked for are never read.
class ForwardWindow {
 public:
  explicit ForwardWindow(const ByteSource& source) : source_(source), size_(source.Size()) {}
  uint64_t Size() const { return size_; }

  // The bytes [offset, offset + count), or fewer where the data ends first
  // (got tells how many).
  const uint8_t* Get(uint64_t offset, size_t count, size_t& got) {
    const uint8_t* bytes = GetSome(offset, count, got);
    got = std::min(got, count);
    return bytes;
  }

  // Whatever the buffer holds from offset on, at least atLeast bytes unless
  // the data ends first (got tells how many).
  const uint8_t* GetSome(uint64_t offset, size_t atLeast, size_t& got) {
    got = 0;
    if (offset >= size_) return nullptr;
    atLeast = static_cast<size_t>(std::min<uint64_t>(atLeast, size_ - offset));
    if (offset < start_ || offset + atLeast > start_ + filled_) Refill(offset, atLeast);
    if (offset < start_ || offset >= start_ + filled_) return nullptr;
    got = static_cast<size_t>(start_ + filled_ - offset);
    return buffer_.data() + (offset - start_);
  }

 private:
  void Refill(uint64_t offset, size_t count) {
    if (offset >= start_ && offset < start_ + filled_) {
      const size_t keep = static_cast<size_t>(start_ + filled_ - offset);
      std::memmove(buffer_.data(), buffer_.data() + (offset - start_), keep);
      filled_ = keep;
    } else {
      filled_ = 0;
    }
    start_ = offset;
    if (buffer_.size() < std::max(kChunk, count)) buffer_.resize(std::max(kChunk, count));
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer_.size() - filled_, size_ - (start_ + filled_)));
    filled_ += source_.ReadAt(start_ + filled_, buffer_.data() + filled_, want);
  }

  const ByteSource& source_;
  const uint64_t size_;
  std::vector<uint8_t> buffer_;
  uint64_t start_ = 0;  // source offset of buffer_[0]
  size_t filled_ = 0;   // bytes of buffer_ that hold source bytes
};

// The first i below starts where bytes[i, i + 3) = 00 00 01 (i + 3 <= size),
// or size when there is none. Long stretches without a 01 byte, such as
// zero-filled ones, are crossed with memchr.
size_t FindCodeIn(const uint8_t* bytes, size_t size, size_t starts) {
  // The third byte of a code that begins before starts lies before this.
  const size_t scanEnd = std::min(size, starts + 2);
  size_t i = 0;
  while (i < starts && i + 3 <= size) {
    const uint8_t third = bytes[i + 2];
    if (third > 1) {
      i += 3;  // no code can begin at i, i + 1 or i + 2
    } else if (third == 0) {
      const void* one = std::memchr(bytes + i + 2, 1, scanEnd - (i + 2));
      if (one == nullptr) break;
      i = static_cast<size_t>(static_cast<const uint8_t*>(one) - bytes) - 2;
    } else {
      if (bytes[i] == 0 && bytes[i + 1] == 0) return i;
      ++i;
    }
  }
  return size;
}

// Offset of the next 00 00 01 that begins in [from, limit); limit when
// there is none. Searches what the window holds, so the window moves on only
// once it is used up.
uint64_t FindStartCode(ForwardWindow& window, uint64_t from, uint64_t limit) {
  while (from < limit) {
    size_t got = 0;
    const uint8_t* bytes = window.GetSome(from, 3, got);
    if (got < 3) return limit;
    const size_t starts = static_cast<size_t>(std::min<uint64_t>(limit - from, got - 2));
    const size_t at = FindCodeIn(bytes, got, starts);
    if (at < starts) return from + at;
    from += starts;
  }
  return limit;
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

// What lies at a start code: a pack header, a packet with a length, or a
// code that is neither; end is where it ends (past the data when cut short).
struct Element {
  enum class Kind { Pack, Packet, Stray } kind = Kind::Stray;
  uint8_t id = 0;
  uint64_t end = 0;
};

Element ElementAt(ForwardWindow& window, uint64_t code) {
  size_t got = 0;
  const uint8_t* p = window.Get(code, 16, got);
  Element e;
  e.end = code + 4;
  if (got < 4) return e;
  e.id = p[3];
  if (e.id == kPackStart) {
    e.kind = Element::Kind::Pack;
    if (got < 5) {
      e.end = code + 5;
    } else if ((p[4] & 0xC0) == 0x40) {  // MPEG-2: 10 bytes and their stuffing
      e.end = got < 14 ? code + 14 : code + 14 + (p[13] & 0x07);
    } else if ((p[4] & 0xF0) == 0x20) {  // MPEG-1
      e.end = code + 12;
    }
  } else if (e.id >= kFirstSizedPacket) {
    e.kind = Element::Kind::Packet;
    e.end = got < 6 ? code + 6 : code + 6 + Be16(p + 4);
  }
  return e;
}

// The units being put together, one at most for each substream.
class Assemblies {
 public:
  Assemblies(const std::vector<UnitRequest>& requests, const UnitFound& found) : requests_(requests), found_(found) {}

  bool Empty() const { return streams_.empty(); }
  void Open(size_t request) {
    const uint8_t s = requests_[request].substream;
    if (open_[s]) Close(s);
    open_[s] = Assembly{request, {}, {}, 0};
    streams_.push_back(s);
  }
  // Closes those that nothing ending at or after end may join any more.
  void CloseEndingBefore(uint64_t end) {
    for (size_t i = streams_.size(); i-- > 0;) {
      const uint8_t s = streams_[i];
      if (requests_[open_[s]->request].end < end) Close(s);
    }
  }
  // How far the open ones reach.
  uint64_t Reach() const {
    uint64_t reach = 0;
    for (uint8_t s : streams_) reach = std::max(reach, requests_[open_[s]->request].end);
    return reach;
  }
  // Adds a packet's payload, found at offset, to its substream's unit, if
  // one is open.
  void Add(uint8_t substream, uint64_t offset, const uint8_t* data, size_t size) {
    if (!open_[substream] || size == 0) return;
    Assembly& a = *open_[substream];
    a.spu.insert(a.spu.end(), data, data + size);
    a.pieces.push_back({offset, static_cast<uint32_t>(size)});
    if (a.need == 0) {
      a.need = DeclaredSize(a.spu);
      if (a.need != 0 && (a.need < 4 || a.need > kMaxSpuSpan)) {  // no such unit
        Close(substream);
        return;
      }
    }
    if (a.need != 0 && a.spu.size() >= a.need) {
      a.pieces.back().size -= static_cast<uint32_t>(a.spu.size() - a.need);
      a.spu.resize(a.need);
      found_(a.request, a.spu, a.pieces);
      Close(substream);
    }
  }

 private:
  struct Assembly {
    size_t request;
    std::vector<uint8_t> spu;
    std::vector<UnitPiece> pieces;
    size_t need;  // declared size; 0 while not known
  };
  void Close(uint8_t s) {
    open_[s].reset();
    streams_.erase(std::find(streams_.begin(), streams_.end(), s));
  }

  const std::vector<UnitRequest>& requests_;
  const UnitFound& found_;
  std::array<std::optional<Assembly>, 256> open_;
  std::vector<uint8_t> streams_;  // substreams with an open assembly
};

}  // namespace

size_t MemorySource::ReadAt(uint64_t offset, uint8_t* out, size_t count) const {
  if (offset >= size_) return 0;
  count = static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
  std::memcpy(out, data_ + offset, count);
  return count;
}

void GatherUnits(const ByteSource& source, const std::vector<UnitRequest>& requests, const UnitFound& found) {
  std::vector<size_t> order(requests.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return requests[a].pos < requests[b].pos; });

  ForwardWindow window(source);
  const uint64_t size = window.Size();
  Assemblies open(requests, found);
  size_t next = 0;  // in order: the first request not reached yet
  uint64_t at = 0;
  for (;;) {
    while (next < order.size() && requests[order[next]].pos <= at) {
      const UnitRequest& r = requests[order[next]];
      if (r.pos < r.end && r.pos < size) open.Open(order[next]);
      ++next;
    }
    open.CloseEndingBefore(at + 1);
    const uint64_t nextStart = next < order.size() ? requests[order[next]].pos : size;
    if (open.Empty()) {
      if (next == order.size()) break;
      at = nextStart;  // nothing asked for in between: not read
      continue;
    }
    const uint64_t limit = std::min({nextStart, open.Reach(), size});
    const uint64_t code = FindStartCode(window, at, limit);
    if (code >= limit) {
      at = limit;
      continue;
    }
    const Element e = ElementAt(window, code);
    // An element that runs past a unit's end leaves that unit unfinished.
    open.CloseEndingBefore(e.end);
    if (e.end > std::min(nextStart, size)) {
      at = nextStart;  // taken up again where the next request starts
      continue;
    }
    if (e.kind == Element::Kind::Packet && e.id == kPrivateStream1 && !open.Empty()) {
      const size_t length = static_cast<size_t>(e.end - (code + 6));
      size_t got = 0;
      const uint8_t* body = window.Get(code + 6, length, got);
      if (got == length) {
        const auto start = PayloadStart(body, length);
        if (start && *start < length) {
          open.Add(body[*start], code + 6 + *start + 1, body + *start + 1, length - *start - 1);
        }
      }
    }
    at = e.end;
  }
}

std::vector<uint8_t> RebuildUnit(const ByteSource& source, std::span<const UnitPiece> pieces) {
  size_t size = 0;
  for (const UnitPiece& p : pieces) size += p.size;
  std::vector<uint8_t> unit(size);
  size_t at = 0;
  for (const UnitPiece& p : pieces) {
    if (source.ReadAt(p.offset, unit.data() + at, p.size) != p.size) return {};
    at += p.size;
  }
  return unit;
}

}  // namespace pashti
