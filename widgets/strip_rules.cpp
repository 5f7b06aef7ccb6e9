/*
 * A strip dragged to minimum or less closes; otherwise it is clamped to between minimum+1 and
 * available minus minimum.
 */
#include "strip_rules.h"

#include <algorithm>

int32_t StripHeightAfterDrag(int32_t proposed, int32_t available, int32_t minimum) {
  if (proposed <= minimum) return 0;
  const int32_t largest = std::max(0, available - minimum);
  return std::clamp(proposed, std::min(minimum + 1, largest), largest);
}
