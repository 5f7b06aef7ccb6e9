#include "bgra_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pashti {

void PaintVisible(const IndexedPicture& in, int maxWidth, int maxHeight, BgraPicture& out) {
  out.left = out.top = out.width = out.height = 0;
  out.pixels.clear();
  const int width = std::min(in.width, maxWidth);
  const int height = std::min(in.height, maxHeight);
  if (width <= 0 || height <= 0 || in.indices == nullptr) return;
  uint32_t colour[256];
  bool visible[256];
  for (int i = 0; i < 256; ++i) {
    colour[i] = i < in.paletteSize && in.palette != nullptr ? in.palette[i] : 0;
    visible[i] = (colour[i] >> 24) != 0;
  }
  const auto row = [&](int y) { return in.indices + static_cast<ptrdiff_t>(y) * in.lineStride; };

  // The visible box: the first and last visible row, and in the rows
  // between, the leftmost and rightmost visible column.
  int minX = width, maxX = -1, minY = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* r = row(y);
    int first = 0;
    while (first < width && !visible[r[first]]) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (!visible[r[last]]) --last;
    if (minY < 0) minY = y;
    maxY = y;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
  }
  if (minY < 0) return;

  out.left = in.left + minX;
  out.top = in.top + minY;
  out.width = maxX - minX + 1;
  out.height = maxY - minY + 1;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  uint8_t* d = out.pixels.data();
  for (int y = minY; y <= maxY; ++y) {
    const uint8_t* r = row(y) + minX;
    for (int x = 0; x < out.width; ++x, d += 4) {
      // 0xAARRGGBB laid out byte by byte: blue, green, red, opacity.
      const uint32_t argb = colour[r[x]];
      d[0] = static_cast<uint8_t>(argb);
      d[1] = static_cast<uint8_t>(argb >> 8);
      d[2] = static_cast<uint8_t>(argb >> 16);
      d[3] = static_cast<uint8_t>(argb >> 24);
    }
  }
}

}  // namespace pashti
