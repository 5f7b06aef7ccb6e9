// Takes the subpicture units out of the MPEG program stream of a .sub file
// in one pass: 2048-byte packs, each with PES packets of private stream 1
// whose first payload byte is the substream (0x20 + language index). A unit
// is the payload of its substream's packets, in stream order, until the size
// the unit's first bytes declare (its first two bytes, or bytes 2 to 5 when
// those are zero). Packets of other streams are passed over.
//
// The bytes are read once, forward, whatever the index asks for: in any
// order, for many languages, far apart or in stretches that hold nothing.
// Bytes no request covers are not read at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace pashti {

// Most bytes a unit may span in the .sub, from the position that names it:
// a unit has at most 65535 bytes (or a little more in the 4-byte-offset
// variant), spread over packs that may interleave with other substreams'.
inline constexpr uint64_t kMaxSpuSpan = uint64_t{1} << 20;

// One unit to find: it starts with the first packet of substream at or after
// pos, and only packets that lie wholly before end belong to it.
struct UnitRequest {
  uint64_t pos = 0;
  uint64_t end = 0;
  uint8_t substream = 0;
};

// What the units are read from: the .sub file or, in tests, bytes in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Up to count bytes at offset; fewer only at the end of the data.
  virtual size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) const = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) const override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// Where a unit's bytes lie in the source: the payload bytes of one packet.
struct UnitPiece {
  uint64_t offset = 0;
  uint32_t size = 0;
};

// Called for each request whose unit is found, with the unit's bytes and
// the pieces of the source they came from, in order (the last piece cut to
// the unit's end). Neither outlives the call.
using UnitFound =
    std::function<void(size_t request, const std::vector<uint8_t>& unit, const std::vector<UnitPiece>& pieces)>;

// Finds the unit of each request. No unit is found where the request's
// bytes hold no whole unit (cut short, a unit that declares a size below its
// own header or past kMaxSpuSpan, a packet that runs past the request's
// end). A new request of a substream ends the one before it.
//
// The stream is followed from the first request's position on. Where a pack
// or packet would run past the position of a request still to come, it is
// not taken, and the stream is followed again from that position, so that
// every request sees the packets a reader starting at its position would.
// Every byte is looked at a bounded number of times.
void GatherUnits(const ByteSource& source, const std::vector<UnitRequest>& requests, const UnitFound& found);

// The unit that pieces make up, read again from the source; empty when the
// source no longer holds all of them.
std::vector<uint8_t> RebuildUnit(const ByteSource& source, std::span<const UnitPiece> pieces);

}  // namespace pashti
