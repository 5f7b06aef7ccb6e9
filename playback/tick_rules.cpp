/*
 * Integer arithmetic of the position tick. Frame sums saturate at the 32-bit ends, conversions
 * between frames, seconds and milliseconds go through long double and RoundToInt32, and
 * ComputeTickPositions chains them from the library frame to the subtitle lookup frame.
 */
#include "tick_rules.h"

#include <cmath>
#include <cstdint>

#include "number_text_rules.h"
#include "numeric.h"

// The sum is formed in 64 bits, so INT32_MAX + 1 is clamped rather than wrapping to a negative
// value.
int32_t AddFrames(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }

int32_t SteppedOffset(int32_t value, int32_t step) { return AddFrames(value, step); }

int32_t SecondsAt(int32_t frames, double rate) {
  return RoundToInt32(static_cast<long double>(frames) / static_cast<long double>(rate));
}

int32_t OffsetFrames(int32_t milliseconds, double rate) {
  const long double seconds = static_cast<long double>(milliseconds) / 1000.0L;
  return RoundToInt32(seconds * static_cast<long double>(rate));
}

int32_t MillisecondsAt(int32_t frames, double rate) {
  const long double seconds = static_cast<long double>(frames) / static_cast<long double>(rate);
  return RoundToInt32(seconds * 1000.0L);
}

TickPositions ComputeTickPositions(int32_t libraryFrame, int32_t frameOffset,
                                   int32_t syncMilliseconds, double rate, double frameScale) {
  TickPositions t;
  t.TrackPosition = libraryFrame;
  t.ShownPosition = AddFrames(libraryFrame, frameOffset);
  t.ShowsClock = rate > 0;
  int32_t subtitleFrame = t.ShownPosition;
  if (frameScale > 0 && frameScale != 1.0) {
    // Shown frame 1000 with scale 1.001 gives 999. The result is clamped by hand before the cast,
    // because casting an out-of-range double is undefined.
    const double scaled = std::nearbyint(static_cast<double>(t.ShownPosition) / frameScale);
    subtitleFrame = scaled >= INT32_MAX ? INT32_MAX : scaled <= INT32_MIN ? INT32_MIN : static_cast<int32_t>(scaled);
  }
  // The offset is converted at the subtitle rate, so 400 ms at 25 fps adds 10 frames.
  t.LookupPosition = AddFrames(subtitleFrame, OffsetFrames(syncMilliseconds, rate));
  return t;
}

std::string PositionText(int32_t frames, double rate) {
  return std::to_string(frames) + "/" + FormatClock(SecondsAt(frames, rate));
}

std::string FrameRateText(double rate, std::string_view decimalSeparator) {
  return FloatText(rate, decimalSeparator) + "fps";
}

std::string PictureSizeText(int32_t width, int32_t height) {
  return std::to_string(width) + "*" + std::to_string(height);
}
