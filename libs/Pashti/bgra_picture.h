// Palette pictures as the decoder gives them, and the part of one that is
// shown, painted as 4-byte blue, green, red, opacity pixels, rows top to
// bottom without gaps, colours not premultiplied.
#pragma once

#include <cstdint>

namespace pashti {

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

// A part of an IndexedPicture: x, y within it, and its size.
struct PictureBox {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The part of the picture that is shown: of a picture wider or taller than
// maxWidth x maxHeight only the first maxWidth columns and maxHeight rows
// count, and the rows and columns at the edges whose pixels all have
// opacity 0 are left out. Empty when no pixel is visible.
PictureBox VisibleBox(const IndexedPicture& picture, int maxWidth, int maxHeight);

// Paints the box of the picture into out (box.width x box.height x 4 bytes).
void PaintBox(const IndexedPicture& picture, const PictureBox& box, uint8_t* out);

}  // namespace pashti
