// Decodes one subpicture unit with FFmpeg's dvdsub decoder into a
// BgraPicture cropped to its visible pixels and no larger than a limit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bgra_picture.h"
#include "idx_header.h"

namespace pashti {

// A unit whose display area is taller than limit.height is decoded with its
// area cut to that many rows (the rows below are never decoded); of a wider
// one only the first limit.width columns are kept.
void LimitAreaRows(std::vector<uint8_t>& spu, int maxRows);

// header: the idx header lines for the decoder (HeaderForDecoder: their
// "palette:" gives the colours). limit: the set's size, or the largest area
// a unit can describe when the set gives none. Each call uses a decoder of
// its own, so a picture never depends on which picture was decoded before
// it. The picture goes into into (its buffer used again); false when the
// unit cannot be decoded or has no visible pixel.
bool DecodeSpu(const std::string& header, const std::vector<uint8_t>& spu, PictureSize limit, BgraPicture& into);

}  // namespace pashti
