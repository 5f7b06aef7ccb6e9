// Wraps a subpicture unit into 2048-byte MPEG-2 program stream packs, as
// DVD rippers write .sub files: each pack holds a pack header and one PES
// packet of private stream 1 whose first payload byte is the substream id,
// filled up to the pack size with stuffing or a padding packet.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::media {

inline constexpr int kPackSize = 2048;

// Appends the packs carrying spu for substream 0x20 + streamIndex; the
// first PES packet carries the presentation time ptsMs.
void AppendSpuPacks(std::vector<uint8_t>& out, const std::vector<uint8_t>& spu,
                    int streamIndex, int64_t ptsMs);

}  // namespace qv::media
