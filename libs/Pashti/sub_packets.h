// Reassembles a subpicture unit from the MPEG program stream of a .sub file:
// 2048-byte packs, each with PES packets of private stream 1 whose first
// payload byte is the substream (0x20 + language index). Reads only what the
// bytes hold; a unit that is cut short or never completes gives nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "regular_file.h"

namespace pashti {

// Most .sub bytes read for one unit: a unit has at most 65535 bytes (or a
// little more in the 4-byte-offset variant), spread over packs that may
// interleave with other substreams' packs.
inline constexpr size_t kMaxSpuSpan = 1 << 20;

struct SpuScan {
  std::vector<uint8_t> spu;  // the whole unit, or empty
  bool cutShort = false;     // the bytes ended before the unit did: more may complete it
};

// Gathers the payload of substream's PES packets from the start of data
// until the unit's own size (its first two bytes, or bytes 2 to 5 when those
// are zero) is reached. Packets of other streams are passed over.
SpuScan ScanForSpu(const uint8_t* data, size_t size, uint8_t substream);

// The unit of substream that starts at pos; at most the bytes before end
// (the next picture's position of the same language, or the file's end)
// are read, and no more than kMaxSpuSpan.
std::vector<uint8_t> ReadSpuAt(const RegularFile& sub, uint64_t pos, uint64_t end, uint8_t substream);

}  // namespace pashti
