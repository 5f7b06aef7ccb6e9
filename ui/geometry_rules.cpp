/*
 * Sizes the main window from the movie picture plus a strip extraHeight tall. Sums and differences
 * are formed in 64 bits before they are narrowed, and RoundToInt32 turns each scaled length into a
 * whole pixel count.
 */
#include "geometry_rules.h"

#include <algorithm>

#include "numeric.h"

// For 640x480 at scale 1.5 with an extra 40, the result is 960 by 760.
ClientExtent FitClientSize(int32_t videoWidth, int32_t videoHeight, double scale, int32_t extraHeight) {
  ClientExtent s;
  s.Width = RoundToInt32(static_cast<long double>(static_cast<double>(videoWidth) * scale));
  s.Height = RoundToInt32(static_cast<long double>(static_cast<double>(videoHeight) * scale)) + extraHeight;
  return s;
}

ClientExtent FitClientSizeWithin(int32_t videoWidth, int32_t videoHeight, double scale, int32_t extraHeight,
                                 int32_t frameDX, int32_t frameDY, int32_t maxOuterWidth, int32_t maxOuterHeight) {
  const ClientExtent fit = FitClientSize(videoWidth, videoHeight, scale, extraHeight);
  const int64_t roomWidth = static_cast<int64_t>(maxOuterWidth) - frameDX;
  const int64_t roomPicture = static_cast<int64_t>(maxOuterHeight) - frameDY - extraHeight;
  // When the fit is too big, the scale becomes the smallest of the requested scale, the width
  // ratio and the height ratio, and never less than 0. For 1280x720 at scale 2 with room 1904 by
  // 1001, the scale becomes about 1.39, which gives a picture 1001 tall.
  if (fit.Width <= roomWidth && static_cast<int64_t>(fit.Height) - extraHeight <= roomPicture) return fit;
  double within = scale;
  if (videoWidth > 0) within = std::min(within, static_cast<double>(roomWidth) / videoWidth);
  if (videoHeight > 0) within = std::min(within, static_cast<double>(roomPicture) / videoHeight);
  return FitClientSize(videoWidth, videoHeight, std::max(within, 0.0), extraHeight);
}

int32_t KeepWithin(int32_t start, int32_t length, int32_t areaStart, int32_t areaLength) {
  // For a start of 1800 and a length of 400 in the area 0 to 1920, last is 1520, so 1520 is
  // returned; a length longer than the area returns areaStart.
  const int64_t last = static_cast<int64_t>(areaStart) + areaLength - length;  // the rightmost start that fits
  if (last < areaStart) return areaStart;
  return static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, last));
}

namespace {

// The picture height that the border rule gives a client width.
int32_t PictureHeightForWidth(int64_t clientWidth, int32_t videoWidth, int32_t videoHeight) {
  // The ratio is formed first and multiplies the height, so 1780 for a 1280x720 movie gives
  // 1001.25 and rounds to 1001.
  const double ratio = static_cast<double>(clientWidth) / static_cast<double>(videoWidth);
  const double picture = static_cast<double>(videoHeight) * ratio;
  return RoundToInt32(static_cast<long double>(picture));
}

}  // namespace

int32_t SizingBottom(int32_t left, int32_t top, int32_t right, int32_t videoWidth, int32_t videoHeight,
                     int32_t extraHeight, int32_t frameDX, int32_t frameDY) {
  // With left 0, right 656, frameDX 16 and a 640x480 movie, the client is 640 wide and the picture
  // 480 tall. The bottom is then top + 480 + extraHeight + frameDY.
  return top + PictureHeightForWidth(static_cast<int64_t>(right) - left - frameDX, videoWidth, videoHeight) +
         extraHeight + frameDY;
}

ClientExtent LargestClientSizeWithin(int32_t videoWidth, int32_t videoHeight, int32_t extraHeight, int32_t frameDX,
                                     int32_t frameDY, int32_t maxOuterWidth, int32_t maxOuterHeight) {
  const int64_t roomWidth = std::max<int64_t>(0, static_cast<int64_t>(maxOuterWidth) - frameDX);
  const int64_t roomPicture = std::max<int64_t>(0, static_cast<int64_t>(maxOuterHeight) - frameDY - extraHeight);
  // Without a movie size, the whole room is returned.
  if (videoWidth <= 0 || videoHeight <= 0) {
    return {static_cast<int32_t>(roomWidth), static_cast<int32_t>(roomPicture + extraHeight)};
  }
  // The widest client whose picture height by the rule fits: start from
  // the proportional width (one above, for the rounding) and step down.
  const double proportional = static_cast<double>(roomPicture) * videoWidth / videoHeight;
  // For a room 1001 tall and a 1280x720 movie, the proportional width is 1779.55, so the search
  // starts at 1780. That width already gives 1001 and is kept, and the height returned is 1001 +
  // extraHeight.
  int64_t width = std::min<int64_t>(roomWidth, static_cast<int64_t>(proportional) + 1);
  while (width > 0 && PictureHeightForWidth(width, videoWidth, videoHeight) > roomPicture) --width;
  return {static_cast<int32_t>(width),
          static_cast<int32_t>(PictureHeightForWidth(width, videoWidth, videoHeight) + extraHeight)};
}

int32_t SplitterClientWidth(int32_t outerHeight, int32_t frameDY, int32_t extraHeight, int32_t videoWidth,
                            int32_t videoHeight) {
  const int32_t pictureHeight = outerHeight - frameDY - extraHeight;
  // The picture height left inside the outer height sets the scale, and the width follows from it.
  const double quotient = static_cast<double>(pictureHeight) / static_cast<double>(videoHeight);
  return RoundToInt32(static_cast<long double>(static_cast<double>(videoWidth) * quotient));
}

int32_t OverlayTop(int32_t screenWidth, int32_t screenHeight, int32_t videoWidth, int32_t videoHeight,
                   int32_t capRows) {
  const int32_t cap = screenHeight - capRows;
  if (videoWidth == 0) return cap;
  // 32-bit signed product that wraps like the machine's multiply.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(screenWidth) * static_cast<uint32_t>(videoHeight));
  if (videoWidth == -1 && product == INT32_MIN) return cap;
  // For a 1920x1080 screen and a 640x480 movie, q is 1440, so top is 1260 and the cap of 1000 is
  // returned.
  const int32_t q = product / videoWidth;
  const int64_t sum = static_cast<int64_t>(screenHeight) + q;
  const auto top = static_cast<int32_t>(sum / 2);
  return top >= cap ? cap : top;
}

// For example, 1080 lines give 2.25, while 480 lines or fewer give 1.
double FullScreenTextScale(int screenHeight) { return screenHeight > 480 ? screenHeight / 480.0 : 1.0; }
