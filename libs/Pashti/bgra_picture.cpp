/*
 * Finds the smallest box around the pixels of a palette picture that can be seen, and copies that
 * box out as 4-byte pixels. VisibleBox turns the palette into a per-index visibility table and
 * then scans the rows. PaintBox expands each index through a 256-entry colour table. Both read
 * indexes through Row and colours through Colour, so an index with no palette entry counts as
 * opacity 0 in both.
 */
#include "bgra_picture.h"

#include <algorithm>
#include <cstddef>

namespace pashti {
namespace {

const uint8_t* Row(const IndexedPicture& p, int y) { return p.indices + static_cast<ptrdiff_t>(y) * p.lineStride; }

uint32_t Colour(const IndexedPicture& p, uint8_t index) {
  // Any byte 0 to 255 can appear as an index. An index at or past paletteSize, or any index when
  // there is no palette, yields 0: black with opacity 0.
  return index < p.paletteSize && p.palette != nullptr ? p.palette[index] : 0;
}

}  // namespace

PictureBox VisibleBox(const IndexedPicture& in, int maxWidth, int maxHeight) {
  const int width = std::min(in.width, maxWidth);
  const int height = std::min(in.height, maxHeight);
  if (width <= 0 || height <= 0 || in.indices == nullptr) return {};
  bool visible[256];
  // One flag per possible byte value makes the per-pixel test a single table lookup.
  for (int i = 0; i < 256; ++i) visible[i] = (Colour(in, static_cast<uint8_t>(i)) >> 24) != 0;
  // The first and last visible row, and in the rows between, the leftmost
  // and rightmost visible column.
  int minX = width, maxX = -1, minY = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* r = Row(in, y);
    int first = 0;
    while (first < width && !visible[r[first]]) ++first;
    if (first == width) continue;
    // The backward scan needs no lower bound: r[first] is visible, so it stops at first at the
    // latest.
    int last = width - 1;
    while (!visible[r[last]]) --last;
    if (minY < 0) minY = y;
    maxY = y;
    minX = std::min(minX, first);
    maxX = std::max(maxX, last);
  }
  if (minY < 0) return {};
  // For example, visible pixels only in rows 2 to 4 and columns 3 to 7 give {3, 2, 5, 3}.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void PaintBox(const IndexedPicture& in, const PictureBox& box, uint8_t* out) {
  uint32_t colour[256];
  for (int i = 0; i < 256; ++i) colour[i] = Colour(in, static_cast<uint8_t>(i));
  for (int y = box.y; y < box.y + box.height; ++y) {
    const uint8_t* r = Row(in, y) + box.x;
    for (int x = 0; x < box.width; ++x, out += 4) {
      // 0xAARRGGBB laid out byte by byte: blue, green, red, opacity.
      const uint32_t argb = colour[r[x]];
      out[0] = static_cast<uint8_t>(argb);
      out[1] = static_cast<uint8_t>(argb >> 8);
      out[2] = static_cast<uint8_t>(argb >> 16);
      out[3] = static_cast<uint8_t>(argb >> 24);
    }
  }
}

}  // namespace pashti
