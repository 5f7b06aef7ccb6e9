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
// boundary: the rate's own estimate is off by one at most, so a step or two
// from it usually finds it; otherwise a range that widens from it until it
// holds the boundary is halved.
int64_t FirstTimeAbove(int64_t frame, double rate) {
  auto above = [&](int64_t t) { return FrameOfTime(static_cast<int32_t>(t), rate) > frame; };
  int64_t guess = 0;
  if (std::isfinite(rate) && rate > 0) {
    const double estimate = (static_cast<double>(frame) + 0.5) * 1000.0 / rate;
    guess = estimate <= kMin ? kMin : estimate >= kMax ? kMax : static_cast<int64_t>(estimate);
    // The boundary lies between guess - 2 and guess + 2 for every rate that
    // films have: looked at from guess on, one time at a time.
    constexpr int kSteps = 3;
    if (above(guess)) {
      for (int64_t t = guess - 1; t >= guess - kSteps && t >= kMin; --t)
        if (!above(t)) return t + 1;
    } else {
      for (int64_t t = guess + 1; t <= guess + kSteps && t <= kMax; ++t)
        if (above(t)) return t;
    }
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
  // In double precision first: within the 32-bit range it is off from the
  // extended product by far less than 1e-5 of a frame, so unless the frame
  // lies that close to a half, both round to the same frame.
  const double frames = static_cast<double>(milliseconds) * rate * 0.001;
  if (frames > -2147483000.0 && frames < 2147483000.0) {
    const double below = std::floor(frames);
    const double fraction = frames - below;
    if (fraction < 0.49999 || fraction > 0.50001) return static_cast<int32_t>(fraction < 0.5 ? below : below + 1);
  }
  return RoundToInt32(static_cast<long double>(milliseconds) * static_cast<long double>(rate) / 1000);
}

TimeWindow TimesOfFrame(int32_t frame, double rate) {
  return {FirstTimeAbove(int64_t{frame} - 1, rate), FirstTimeAbove(frame, rate) - 1};
}
