// The subtitle frame-rate choice: six menu items told apart by their tag.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kSameAsMovieTag = 0;
inline constexpr int kFrameRateTagCount = 6;  // tags 0 to 5: the fixed items
// The seventh item, "Custom (24.123)": a rate two marks solved, shown only
// once there is one.
inline constexpr int kCustomRateTag = 6;

// The working rate an item stands for: the movie's own rate for tag 0,
// 23.976, 24, 25, 29.97 or 30 for tags 1 to 5.
double FrameRateForTag(int tag, double movieFrameRate);

// Status panel 4: "Subtitle FrameRate:Same As Movie" for tag 0, otherwise
// "Subtitle FrameRate:" and the rate in general form, then "fps".
// A custom rate is written with three decimals.
std::string SubtitleFrameRateText(int tag, double rate, std::string_view decimalSeparator);

// "Custom (24.123)"
std::string CustomRateCaption(double rate);

// The tag of the fixed item whose rate lies within half a thousandth of a
// frame per second of rate (what its three decimals show); -1 when none.
int FixedRateTagNear(double rate);
