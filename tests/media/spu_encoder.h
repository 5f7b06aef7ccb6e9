// Encodes one DVD subpicture unit: the two interlaced fields of 2-bit
// run-length coded lines followed by the display control sequences.
#pragma once

#include <cstdint>
#include <vector>

#include "vobsub_recipe.h"

namespace qv::media {

// Run-length codes of one line of 2-bit pixels, padded to a whole byte.
std::vector<uint8_t> EncodeRleLine(const uint8_t* pixels, int width);

// The complete SPU. Throws std::invalid_argument when the picture's pixel
// count does not match its size or the SPU would exceed 65535 bytes.
std::vector<uint8_t> EncodeSpu(const VobSubPicture& picture);

}  // namespace qv::media
