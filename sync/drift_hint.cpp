#include "drift_hint.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kNtscFilm = 24000.0 / 1001.0;  // written 23.976
constexpr double kFixedRates[] = {23.976, 24, 25, 29.97, 30};

struct KnownRatio {
  double Faster;  // the faster rate of the pair
  double Slower;
};
constexpr KnownRatio kKnownRatios[] = {{25, 23.976}, {24, 23.976}, {25, 24}};

// The menu's fixed rate within a twentieth of a percent of rate.
std::optional<double> FixedRateNear(double rate) {
  for (double fixed : kFixedRates)
    if (std::abs(rate - fixed) <= 0.0005 * fixed) return fixed;
  return std::nullopt;
}

std::string Percent(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::abs(ratio - 1) * 100);
  return text;
}

}  // namespace

std::string RateWithThreeDecimals(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", rate);
  return text;
}

std::optional<DriftHint> FindDrift(double cueSpanMs, double movieLengthMs, double movieRate) {
  if (!(cueSpanMs > 0) || !(movieLengthMs > 0) || !(movieRate > 0) || !std::isfinite(cueSpanMs)) return std::nullopt;
  DriftHint hint;
  hint.Ratio = cueSpanMs / movieLengthMs;
  // The first known ratio within the tolerance, in the order of how common
  // the mistake is (25/24 lies a tenth of a percent from 25/23.976: a
  // subtitle made for film is far more often played on a PAL movie), and
  // never one the subtitle's ratio lies nearer to 1 than to (in step).
  // A movie at one of the pairs' rates only pairs with the other rate of
  // its pair: at 25 fps, 25/23.976 and 25/24.
  const bool fixedMovie = FixedRateNear(movieRate).has_value();
  const auto distance = [&](double ratio) { return std::abs(std::log(hint.Ratio / ratio)); };
  for (const KnownRatio& known : kKnownRatios) {
    // The pair's ratio as the frame rates really are (23.976 is 24000/1001).
    const double slower = known.Slower == 23.976 ? kNtscFilm : known.Slower;
    for (double ratio : {known.Faster / slower, slower / known.Faster}) {
      if (fixedMovie && !FixedRateNear(movieRate / ratio)) continue;
      if (std::abs(hint.Ratio / ratio - 1) > kDriftTolerance || distance(ratio) >= distance(1.0)) continue;
      hint.Rate = FixedRateNear(movieRate / ratio).value_or(movieRate / ratio);
      hint.Line = "Subtitle runs " + Percent(hint.Ratio) + (hint.Ratio > 1 ? " % long" : " % short") +
                  ": made for " + RateWithThreeDecimals(*hint.Rate) + " fps? See Synchronize.";
      return hint;
    }
  }
  if (hint.Ratio <= 1) return std::nullopt;
  hint.Line = "Subtitle ends after the movie: see Synchronize.";
  return hint;
}
