/*
 * Places the overlay at the picture's lower edge, for example 945 for a 720x304 movie on a
 * 1920x1080 screen.
 */
#include "full_screen.h"

int32_t OverlayTop(int32_t screenWidth, int32_t screenHeight, int32_t videoWidth, int32_t videoHeight,
                   int32_t capRows) {
  const int32_t cap = screenHeight - capRows;
  if (videoWidth == 0) return cap;
  // 32-bit signed product that wraps like the machine's multiply.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(screenWidth) * static_cast<uint32_t>(videoHeight));
  // This is the one quotient that would overflow 32 bits.
  if (videoWidth == -1 && product == INT32_MIN) return cap;
  const int32_t q = product / videoWidth;
  const int64_t sum = static_cast<int64_t>(screenHeight) + q;
  const auto top = static_cast<int32_t>(sum / 2);
  return top >= cap ? cap : top;
}
