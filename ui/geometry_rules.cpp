#include "geometry_rules.h"

#include <algorithm>

#include "numeric.h"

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
  if (fit.Width <= roomWidth && static_cast<int64_t>(fit.Height) - extraHeight <= roomPicture) return fit;
  double within = scale;
  if (videoWidth > 0) within = std::min(within, static_cast<double>(roomWidth) / videoWidth);
  if (videoHeight > 0) within = std::min(within, static_cast<double>(roomPicture) / videoHeight);
  return FitClientSize(videoWidth, videoHeight, std::max(within, 0.0), extraHeight);
}

int32_t KeepWithin(int32_t start, int32_t length, int32_t areaStart, int32_t areaLength) {
  const int64_t last = static_cast<int64_t>(areaStart) + areaLength - length;  // the rightmost start that fits
  if (last < areaStart) return areaStart;
  return static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, last));
}

int32_t SizingBottom(int32_t left, int32_t top, int32_t right, int32_t videoWidth, int32_t videoHeight,
                     int32_t extraHeight, int32_t frameDX, int32_t frameDY) {
  (void)left;
  const double ratio = static_cast<double>(right - left - frameDX) / static_cast<double>(videoWidth);
  const double picture = static_cast<double>(videoHeight) * ratio;
  return top + RoundToInt32(static_cast<long double>(picture)) + extraHeight + frameDY;
}

int32_t SplitterClientWidth(int32_t outerHeight, int32_t frameDY, int32_t extraHeight, int32_t videoWidth,
                            int32_t videoHeight) {
  const int32_t pictureHeight = outerHeight - frameDY - extraHeight;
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
  const int32_t q = product / videoWidth;
  const int64_t sum = static_cast<int64_t>(screenHeight) + q;
  const auto top = static_cast<int32_t>(sum / 2);
  return top >= cap ? cap : top;
}

double FullScreenTextScale(int screenHeight) { return screenHeight > 480 ? screenHeight / 480.0 : 1.0; }
