// The colours that tell the benchmark's cues apart on screen. Every cue of
// the generated subtitle is a row of solid blocks in one of five saturated
// colours; the generated picture holds none of them (black, white and a
// dark brown), and neither does a player's frame, strip or status bar.
#pragma once

#include <cstdint>

namespace onscreen {

// One letter per colour; '-' is "no cue colour".
constexpr char kNoCue = '-';
constexpr char kCueColours[] = {'R', 'G', 'Y', 'C', 'M'};
constexpr const char* kCueHex[] = {"#FF0000", "#00FF00", "#FFFF00", "#00FFFF", "#FF00FF"};

// Each channel read as high or low; a channel in between (an anti-aliased
// edge, a blend with the picture) makes the pixel no cue colour.
inline char CueColourOf(uint8_t r, uint8_t g, uint8_t b) {
  auto level = [](uint8_t v) { return v >= 170 ? 1 : v <= 80 ? 0 : -1; };
  const int R = level(r), G = level(g), B = level(b);
  if (R < 0 || G < 0 || B < 0) return kNoCue;
  if (R && !G && !B) return 'R';
  if (!R && G && !B) return 'G';
  if (R && G && !B) return 'Y';
  if (!R && G && B) return 'C';
  if (R && !G && B) return 'M';
  return kNoCue;
}

inline int CueColourIndex(char c) {
  for (int i = 0; i < 5; ++i)
    if (kCueColours[i] == c) return i;
  return -1;
}

}  // namespace onscreen
