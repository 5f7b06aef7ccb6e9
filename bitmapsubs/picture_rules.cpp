/*
 * Turns the library's picture rectangle into a size, darkens each pixel's colours by its opacity
 * in place, and computes a centred left edge.
 */
#include "picture_rules.h"

#include "numeric.h"

PictureSize PictureSizeOf(const int32_t rect[4]) {
  PictureSize s;
  // Widened before subtracting, so Right minus Left cannot overflow 32 bits.
  s.Width = static_cast<int64_t>(rect[2]) - rect[0];
  s.Height = static_cast<int64_t>(rect[3]) - rect[1];
  return s;
}

void LayOntoBlack(uint8_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint8_t* p = pixels + i * 4;
    const unsigned opacity = p[3];
    p[0] = static_cast<uint8_t>((p[0] * opacity) >> 8);
    p[1] = static_cast<uint8_t>((p[1] * opacity) >> 8);
    p[2] = static_cast<uint8_t>((p[2] * opacity) >> 8);
  }
}

int32_t CentredLeft(int64_t areaWidth, int64_t pictureWidth) {
  return ClampToInt32((areaWidth - pictureWidth) / 2);
}
