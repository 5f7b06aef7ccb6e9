#include "frame_times.h"

#include <cmath>
#include <limits>

#include "numeric.h"

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kNeverEnds = std::numeric_limits<int32_t>::max();

// The first time whose frame lies above frame; kMax + 1 when there is none.
// Frames grow with time at every rate of at least 0, so the answer is a
// boundary: found from the rate's own estimate in a few steps, by halving
// a range that widens from it until it holds the boundary.
int64_t FirstTimeAbove(int64_t frame, double rate) {
  auto above = [&](int64_t t) { return FrameOfTime(static_cast<int32_t>(t), rate) > frame; };
  int64_t guess = 0;
  if (std::isfinite(rate) && rate > 0) {
    // Off by one at most; the steps below correct it.
    const double estimate = (static_cast<double>(frame) + 0.5) * 1000.0 / rate;
    guess = estimate <= kMin ? kMin : estimate >= kMax ? kMax : static_cast<int64_t>(estimate);
  }
  int64_t below;  // kMin - 1, or a time that is not above
  int64_t at;     // kMax + 1, or a time that is above
  if (above(guess)) {
    at = guess;
    for (int64_t step = 1;; step *= 2) {
      const int64_t t = at - step;
      if (t < kMin) {
        below = kMin - 1;
        break;
      }
      if (!above(t)) {
        below = t;
        break;
      }
      at = t;
    }
  } else {
    below = guess;
    for (int64_t step = 1;; step *= 2) {
      const int64_t t = below + step;
      if (t > kMax) {
        at = kMax + 1;
        break;
      }
      if (above(t)) {
        at = t;
        break;
      }
      below = t;
    }
  }
  while (at - below > 1) {
    const int64_t mid = below + (at - below) / 2;
    if (above(mid))
      at = mid;
    else
      below = mid;
  }
  return at;
}

}  // namespace

int32_t FrameOfTime(int32_t milliseconds, double rate) {
  if (milliseconds == kNeverEnds) return kNeverEnds;
  return RoundToInt32(static_cast<long double>(milliseconds) * static_cast<long double>(rate) / 1000);
}

TimeWindow TimesOfFrame(int32_t frame, double rate) {
  return {FirstTimeAbove(int64_t{frame} - 1, rate), FirstTimeAbove(frame, rate) - 1};
}
