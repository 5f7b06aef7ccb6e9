#include "frame_rate_rules.h"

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

std::string SubtitleFrameRateText(int tag, double rate, std::string_view decimalSeparator) {
  if (tag == kSameAsMovieTag) return "Subtitle FrameRate:Same As Movie";
  return "Subtitle FrameRate:" + FloatText(rate, decimalSeparator) + "fps";
}
