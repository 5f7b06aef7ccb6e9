// What the library must hand out for a picture of a generated set.
#pragma once

#include <cstdint>
#include <vector>

#include "vobsub_recipe.h"

namespace qv::test {

// Straight blue, green, red, opacity bytes of every pixel of the picture's
// display area: palette colour of the index's entry, opacity 17 x contrast.
inline std::vector<uint8_t> ExpectedBgra(const media::VobSubRecipe& recipe, const media::VobSubPicture& p) {
  std::vector<uint8_t> out;
  out.reserve(p.indices.size() * 4);
  for (uint8_t i : p.indices) {
    const uint32_t rgb = recipe.palette[p.colors[i & 3] & 0x0F];
    out.push_back(static_cast<uint8_t>(rgb));
    out.push_back(static_cast<uint8_t>(rgb >> 8));
    out.push_back(static_cast<uint8_t>(rgb >> 16));
    out.push_back(static_cast<uint8_t>(p.alpha[i & 3] * 17));
  }
  return out;
}

}  // namespace qv::test
