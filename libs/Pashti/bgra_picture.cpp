#include "bgra_picture.h"

#include <cstddef>
#include <cstring>

namespace pashti {

BgraPicture PaintIndexed(const uint8_t* indices, int lineStride, int width, int height,
                         const uint32_t* palette, int paletteSize, int left, int top) {
  BgraPicture out;
  out.left = left;
  out.top = top;
  if (width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* d = out.pixels.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = indices + static_cast<ptrdiff_t>(y) * lineStride;
    for (int x = 0; x < width; ++x, d += 4) {
      const uint32_t argb = row[x] < paletteSize ? palette[row[x]] : 0;
      d[0] = static_cast<uint8_t>(argb);
      d[1] = static_cast<uint8_t>(argb >> 8);
      d[2] = static_cast<uint8_t>(argb >> 16);
      d[3] = static_cast<uint8_t>(argb >> 24);
    }
  }
  return out;
}

void CropTransparentEdges(BgraPicture& p) {
  const auto visible = [&](int x, int y) {
    return p.pixels[(static_cast<size_t>(y) * p.width + x) * 4 + 3] != 0;
  };
  int minX = p.width, minY = p.height, maxX = -1, maxY = -1;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!visible(x, y)) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  if (maxX < 0) {
    p.width = p.height = 0;
    p.pixels.clear();
    return;
  }
  if (minX == 0 && minY == 0 && maxX == p.width - 1 && maxY == p.height - 1) return;
  const int w = maxX - minX + 1, h = maxY - minY + 1;
  std::vector<uint8_t> cropped(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    std::memcpy(cropped.data() + static_cast<size_t>(y) * w * 4,
                p.pixels.data() + (static_cast<size_t>(y + minY) * p.width + minX) * 4,
                static_cast<size_t>(w) * 4);
  }
  p.pixels = std::move(cropped);
  p.left += minX;
  p.top += minY;
  p.width = w;
  p.height = h;
}

}  // namespace pashti
