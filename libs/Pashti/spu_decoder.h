// Decodes one subpicture unit with FFmpeg's dvdsub decoder into a
// BgraPicture cropped to its visible pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bgra_picture.h"

namespace pashti {

// header: the idx header lines (their "palette:" gives the colours).
// Each call uses a decoder of its own, so a picture never depends on which
// picture was decoded before it. Empty when the unit cannot be decoded or
// has no visible pixel.
std::optional<BgraPicture> DecodeSpu(const std::string& header, const std::vector<uint8_t>& spu);

}  // namespace pashti
