// Pure arithmetic of bitmap subtitle pictures: laying the library's pixels
// onto black and placing the picture centred in an image.
#pragma once

#include <cstddef>
#include <cstdint>

// Width and height of the picture rectangle (Left, Top, Right, Bottom).
struct PictureSize {
  int64_t Width = 0;
  int64_t Height = 0;
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
};
PictureSize PictureSizeOf(const int32_t rect[4]);

// For each of count pixels (blue, green, red, opacity): each colour byte
// becomes (byte * opacity) >> 8, written back in place. Opacity 0 gives
// black; opacity 255 turns 255 into 254.
void LayOntoBlack(uint8_t* pixels, size_t count);

// (areaWidth - pictureWidth) div 2, truncating toward zero, held within
// the 32-bit range.
int32_t CentredLeft(int64_t areaWidth, int64_t pictureWidth);
