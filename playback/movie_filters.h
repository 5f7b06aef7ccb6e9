// The three filters of the movie open dialog: the captions as the user sees
// them and the file-name endings each one really shows.
#pragma once

#include <string_view>

inline constexpr int kMovieFilterCount = 3;

// "DivX Movie(*.avi)", "VCD Movie(*.mpg,*.mpeg)", "All Movie files(*.avi,*.mpg,*.mpeg)".
std::string_view MovieFilterCaption(int index);

// True when fileName ends in one of the endings of filter index (letters
// compared without regard to case). False for an index out of range.
bool MovieFilterAccepts(int index, std::string_view fileName);
