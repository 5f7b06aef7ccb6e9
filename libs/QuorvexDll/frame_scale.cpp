/*
 * Converts between seconds and frame numbers at one rate, returning 0 for unusable rates and
 * non-finite input.
 */
#include "frame_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric.h"

namespace quorvex {
namespace {

bool UsableRate(double fps) { return std::isfinite(fps) && fps > 0; }

int32_t ClampFrame(int32_t frame, int32_t lengthFrames) {
  if (frame < 0) return 0;
  // A length of 0 means unknown, so only the lower bound applies.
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
    return ClampToInt32(containerFrames);
  }
  if (!UsableRate(fps)) return 0;
  int32_t length = 0;
  if (durationSeconds && std::isfinite(*durationSeconds) && *durationSeconds > 0) {
    length = RoundToInt32(*durationSeconds * fps);
  }
  if (timestampSpanSeconds && std::isfinite(*timestampSpanSeconds) && *timestampSpanSeconds >= 0) {
    const int32_t spanned = RoundToInt32(*timestampSpanSeconds * fps);
    // The span counts the gaps between frames, so one is added; at the int32 maximum that would
    // overflow. E.g. 3.96 s at 25 fps gives 99, so 100 frames.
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
  // Frame 0 seeks to the start, not a negative time.
  if (kept == 0) return 0;
  // E.g. frame 10 at 25 fps gives 9.75/25 = 0.39 s.
  return (kept - 0.25) / fps;
}

}  // namespace quorvex
