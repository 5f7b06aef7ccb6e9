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

// Paints a palette picture: each index byte selects a palette entry
// 0xAARRGGBB; indexes at or past paletteSize are fully transparent.
BgraPicture PaintIndexed(const uint8_t* indices, int lineStride, int width, int height,
                         const uint32_t* palette, int paletteSize, int left, int top);

// Removes the rows and columns at the edges whose pixels all have opacity
// 0; a picture with no visible pixel becomes empty (0 x 0).
void CropTransparentEdges(BgraPicture& picture);

}  // namespace pashti
