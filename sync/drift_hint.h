// The drift hint: a subtitle made for another cut or frame rate gives itself
// away by its length. When its last cue ends after the movie does, or its
// cues span the movie's length times a ratio of two common frame rates
// (25/23.976, 24/23.976, 25/24, either way) within half a percent, the
// player says so and offers the working rate that undoes the ratio.
#pragma once

#include <optional>
#include <string>

struct DriftHint {
  // The cues span this much of the movie's length (1.043: 4.3 % long).
  double Ratio = 1.0;
  // The working rate that would fit the cues to the movie, when the ratio
  // is one of the known ones: the movie's rate over the ratio, or the fixed
  // rate within a thousandth of it. Empty when the subtitle only runs past
  // the end.
  std::optional<double> Rate;
  std::string Line;  // the status bar's line
};

inline constexpr double kDriftTolerance = 0.005;

// cueSpanMs: from the movie's start to the end of the last cue (the subtitle
// clock under the working rate); movieLengthMs and movieRate: the movie's.
// Empty when nothing looks wrong or the numbers are unusable.
std::optional<DriftHint> FindDrift(double cueSpanMs, double movieLengthMs, double movieRate);

// "23.976": a rate with three decimals.
std::string RateWithThreeDecimals(double rate);
