/*
 * Maps the six fixed frame-rate tags to rates and back, and builds the status-panel text and the
 * custom menu caption for a rate. The custom tag's rate is never looked up here; callers pass it
 * in.
 */
#include "frame_rate_rules.h"

#include <cmath>
#include <cstdio>

#include "number_text_rules.h"

double FrameRateForTag(int tag, double movieFrameRate) {
  switch (tag) {
    case 1: return 23.976;
    case 2: return 24;
    case 3: return 25;
    case 4: return 29.97;
    case 5: return 30;
    default: return movieFrameRate;
  }
}

namespace {

std::string ThreeDecimals(double rate) {
  char text[40];
  std::snprintf(text, sizeof text, "%.3f", rate);
  return text;
}

}  // namespace

std::string SubtitleFrameRateText(int tag, double rate, std::string_view decimalSeparator) {
  if (tag == kSameAsMovieTag) return "Subtitle FrameRate:Same As Movie";
  if (tag == kCustomRateTag) {
    std::string text = ThreeDecimals(rate);
    // Swaps the point written by %.3f for the locale's separator, so 24.123 can show as 24,123.
    text.replace(text.find('.'), 1, decimalSeparator);
    return "Subtitle FrameRate:" + text + "fps";
  }
  return "Subtitle FrameRate:" + FloatText(rate, decimalSeparator) + "fps";
}

std::string CustomRateCaption(double rate) { return "Custom (" + ThreeDecimals(rate) + ")"; }

// Only tags 1 to 5 are tried: 24.0004 gives 2 and 24.001 gives -1. Passing 0 as the movie rate is
// harmless because those tags ignore it.
int FixedRateTagNear(double rate) {
  for (int tag = 1; tag < kFrameRateTagCount; ++tag)
    if (std::abs(FrameRateForTag(tag, 0) - rate) < 0.0005) return tag;
  return -1;
}
