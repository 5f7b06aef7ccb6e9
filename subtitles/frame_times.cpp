#include "frame_times.h"

#include <cmath>
#include <limits>

#include "numeric.h"

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kNeverEnds = std::numeric_limits<int32_t>::max();

// Whether FrameOfTime(t, rate) > frame. Unless the product lies within 1e-4
// of the half between frame and frame + 1 (or outside the range where the
// product in double precision is that close to the exact one), its side of
// that half tells, with no rounding.
bool FrameAbove(int64_t t, int64_t frame, double rate) {
  const double frames = static_cast<double>(t) * rate * 0.001;
  const double fromHalf = frames - (static_cast<double>(frame) + 0.5);
  if (std::fabs(fromHalf) > 1e-4 && std::fabs(frames) < 2147483000.0 && t != kNeverEnds) return fromHalf > 0;
  return FrameOfTime(static_cast<int32_t>(t), rate) > frame;
}

// The first whole time after estimate (which lies well inside the 32-bit
// range), when its frame lies above frame and the time before's does not:
// the boundary that FirstTimeAbove looks for, found with no rounding and no
// search. kMin when the estimate is not that boundary.
int64_t ConfirmedFirstAbove(double estimate, int64_t frame, double rate) {
  int64_t past = static_cast<int64_t>(estimate);  // toward 0
  past += past > estimate ? 0 : 1;
  return FrameAbove(past, frame, rate) && !FrameAbove(past - 1, frame, rate) ? past : kMin;
}

bool InsideRange(double estimate) { return estimate > kMin + 4 && estimate < kMax - 4; }

// The greatest whole number at or below x (InsideRange(x)), without a call.
double WholeBelow(double x) {
  const auto toward0 = static_cast<double>(static_cast<int64_t>(x));
  return toward0 > x ? toward0 - 1 : toward0;
}

// The first time whose frame lies above frame; kMax + 1 when there is none.
// Frames grow with time at every rate of at least 0, so the answer is a
// boundary: usually the first whole time past the rate's own estimate;
// otherwise a step or two from the estimate finds it, or failing that a
// range that widens from it until it holds the boundary is halved.
int64_t FirstTimeAbove(int64_t frame, double rate) {
  auto above = [&](int64_t t) { return FrameAbove(t, frame, rate); };
  int64_t guess = 0;
  if (std::isfinite(rate) && rate > 0) {
    const double estimate = (static_cast<double>(frame) + 0.5) * 1000.0 / rate;
    guess = estimate <= kMin ? kMin : estimate >= kMax ? kMax : static_cast<int64_t>(estimate);
    if (InsideRange(estimate)) {
      const int64_t past = ConfirmedFirstAbove(estimate, frame, rate);
      if (past != kMin) return past;
    }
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
  if (std::fabs(frames) < 2147483000.0) {
    // The nearest whole number, ties to even, in the default rounding mode:
    // adding 1.5 x 2^52 leaves no bits below the units. No branch on the
    // fraction, which a random time would make the processor guess wrong.
    constexpr double kRoundingShift = 6755399441055744.0;
    const double nearest = (frames + kRoundingShift) - kRoundingShift;
    if (std::fabs(frames - nearest) < 0.49999) return static_cast<int32_t>(nearest);
  }
  return RoundToInt32(static_cast<long double>(milliseconds) * static_cast<long double>(rate) / 1000);
}

TimeWindow TimesOfFrame(int32_t frame, double rate) {
  // Both boundaries from one division, in the usual case: the first whole
  // time past each half-frame's estimate, confirmed when its frame product
  // lies clearly above that half and the time before's clearly below (the
  // check FrameAbove makes, with the product of the time before found as one
  // step less). Near a half, near the ends of the range or at odd rates,
  // the exact search.
  constexpr double kMargin = 1e-4;
  constexpr int32_t kFastFrames = 2147480000;
  if (rate > 0 && rate < 1e6 && frame > -kFastFrames && frame < kFastFrames) {
    const double perFrame = 1000.0 / rate;
    const double step = rate * 0.001;
    const double lowHalf = static_cast<double>(frame) - 0.5;
    const double highHalf = static_cast<double>(frame) + 0.5;
    const double first = lowHalf * perFrame;
    const double last = highHalf * perFrame;
    if (InsideRange(first) && InsideRange(last)) {
      const double from = WholeBelow(first) + 1;
      const double after = WholeBelow(last) + 1;
      const double fromAbove = from * step - lowHalf;
      const double afterAbove = after * step - highHalf;
      if (fromAbove > kMargin && fromAbove - step < -kMargin && afterAbove > kMargin && afterAbove - step < -kMargin)
        return {static_cast<int64_t>(from), static_cast<int64_t>(after) - 1};
      const int64_t fromTime = ConfirmedFirstAbove(first, int64_t{frame} - 1, rate);
      const int64_t afterTime = ConfirmedFirstAbove(last, frame, rate);
      if (fromTime != kMin && afterTime != kMin) return {fromTime, afterTime - 1};
    }
  }
  return {FirstTimeAbove(int64_t{frame} - 1, rate), FirstTimeAbove(frame, rate) - 1};
}
