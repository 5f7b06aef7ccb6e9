// A decoded subtitle picture as 4-byte blue, green, red, opacity pixels,
// rows top to bottom without gaps, colours not premultiplied.
#pragma once

#include <cstdint>
#include <vector>

namespace pashti {

struct BgraPicture {
  int left = 0, top = 0;  // place of the picture in the movie frame
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
};

// A palette picture: width x height index bytes, rows lineStride apart; each
// index selects a palette entry 0xAARRGGBB, and indexes at or past
// paletteSize are fully transparent. (left, top) is its place in the frame.
struct IndexedPicture {
  const uint8_t* indices = nullptr;
  int lineStride = 0;
  int width = 0, height = 0;
  const uint32_t* palette = nullptr;
  int paletteSize = 0;
  int left = 0, top = 0;
};

// Paints the visible part of the picture: of a picture wider or taller than
// maxWidth x maxHeight only the first maxWidth columns and maxHeight rows
// count, and the rows and columns at the edges whose pixels all have opacity
// 0 are left out. A picture with no visible pixel is empty (0 x 0). Only the
// part kept is painted, so the cost follows the picture kept. The result
// goes into out, whose pixel buffer is used again: a large picture after
// another costs no new memory.
void PaintVisible(const IndexedPicture& picture, int maxWidth, int maxHeight, BgraPicture& out);

}  // namespace pashti
