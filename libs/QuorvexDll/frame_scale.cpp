#include "frame_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvex {
namespace {

bool UsableRate(double fps) { return std::isfinite(fps) && fps > 0; }

// Rounds to the nearest integer (halves to even) and saturates at the 32-bit range.
int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (value <= lo) return std::numeric_limits<int32_t>::min();
  if (value >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::nearbyint(value));
}

int32_t ClampFrame(int32_t frame, int32_t lengthFrames) {
  if (frame < 0) return 0;
  if (lengthFrames > 0 && frame > lengthFrames - 1) return lengthFrames - 1;
  return frame;
}

}  // namespace

int32_t MilliFramesPerSecond(double fps) {
  if (!UsableRate(fps)) return 0;
  return RoundToInt32(fps * 1000.0);
}

int32_t LengthInFrames(int64_t containerFrames, std::optional<double> durationSeconds, double fps,
                       std::optional<double> timestampSpanSeconds) {
  if (containerFrames > 0) {
    return containerFrames > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                 : static_cast<int32_t>(containerFrames);
  }
  if (!UsableRate(fps)) return 0;
  int32_t length = 0;
  if (durationSeconds && std::isfinite(*durationSeconds) && *durationSeconds > 0) {
    length = RoundToInt32(*durationSeconds * fps);
  }
  if (timestampSpanSeconds && std::isfinite(*timestampSpanSeconds) && *timestampSpanSeconds >= 0) {
    const int32_t spanned = RoundToInt32(*timestampSpanSeconds * fps);
    if (spanned < std::numeric_limits<int32_t>::max()) length = std::max(length, spanned + 1);
  }
  return length;
}

int32_t FrameAtTime(double seconds, double fps, int32_t lengthFrames) {
  if (!UsableRate(fps) || !std::isfinite(seconds)) return 0;
  return ClampFrame(RoundToInt32(seconds * fps), lengthFrames);
}

double SeekTargetSeconds(int32_t frame, double fps, int32_t lengthFrames) {
  if (!UsableRate(fps)) return 0;
  const int32_t kept = ClampFrame(frame, lengthFrames);
  if (kept == 0) return 0;
  return (kept - 0.25) / fps;
}

}  // namespace quorvex
