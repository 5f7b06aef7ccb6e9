// Drawing the current bitmap subtitle picture, centred, into the strip's
// image and the overlay's image, and painting both black.
#include <QImage>
#include <algorithm>
#include <cstring>

#include "bitmap_handler.h"
#include "libraries.h"
#include "picture_rules.h"
#include "subtitle_display.h"

namespace {

// Copies the library's pixels (blue, green, red, opacity; rows from the
// top) into the picture, as many rows as it has; the fourth byte plays no
// part.
void CopyPixels(const uint8_t* pixels, QImage& picture) {
  const int width = picture.width();
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const uint8_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width; ++x, source += 4) {
      // Blue, green, red, opacity read as one little-endian 0xAARRGGBB.
      uint32_t bgra;
      std::memcpy(&bgra, source, 4);
      row[x] = bgra | 0xFF000000u;
    }
  }
}

}  // namespace

void BitmapHandler::Draw() {
  if (pictures_.IsDrawn(GetCurrentIndex())) return;
  pictures_.MarkDrawn(GetCurrentIndex());
  GetDataPointer(&pictures_.Pixels, pictures_.Rect);
  const PictureSize size = PictureSizeOf(pictures_.Rect);
  uint8_t* const pixels = pictures_.Pixels;
  SubtitleDisplays displays = host_.Displays();
  displays.ClearImage();
  if (size.IsEmpty() || !pixels) return;
  if (size.Width > INT32_MAX || size.Height > INT32_MAX) return;
  LayOntoBlack(pixels, static_cast<size_t>(size.Width) * static_cast<size_t>(size.Height));
  // Rows below the taller image would be cut off anyway: the bitmap holds
  // only the rows that can show, so a tall picture costs no more to draw
  // than the strip it is drawn into.
  const int64_t rows = std::min<int64_t>(size.Height, displays.TallestImage());
  if (rows <= 0) return;
  QImage picture(static_cast<int>(size.Width), static_cast<int>(rows), QImage::Format_RGB32);
  if (picture.isNull()) return;  // too large for an image: nothing is drawn
  CopyPixels(pixels, picture);
  // Each display centres the picture over its window's outer width: the
  // main window's frame counts, the overlay has none.
  displays.DrawPicture(picture, CentredLeft);
}

// Both images black, and no picture counts as drawn any more: the library
// gives a picture the same number each time it becomes due, so one that is
// due again later (a seek back into it, Stop and Play) is drawn again.
void BitmapHandler::Clear() {
  host_.Displays().ClearImage();
  pictures_.Forget();
}
