// The movie commands: which of them are enabled in each state of the movie,
// and the three filters of the movie open dialog (the captions as the user
// sees them and the file-name endings each one really shows).
#pragma once

#include <cstdint>
#include <string_view>

struct MovieCommandStates {
  bool PlayFile = true;
  bool Play = false;
  bool Pause = false;
  bool Stop = false;
  bool View = false;  // Origin Size, Double Size, Full Screen
  bool ContinuedPlayFile = false;
  bool ChangeSubtitleLanguage = false;
};

// hasMovie: a movie file was chosen; running: the position timer is on.
MovieCommandStates CommandStatesFor(bool hasMovie, bool running, int32_t movieLength,
                                    bool bitmapMode);

inline constexpr int kMovieFilterCount = 4;
// The filter the dialog opens with: every movie libmpv plays.
inline constexpr int kDefaultMovieFilter = 2;

// "DivX Movie(*.avi)", "VCD Movie(*.mpg,*.mpeg)", "All Movie files(...)" (AVI,
// MPEG and every other container libmpv plays: MKV, MP4, M4V, MOV, WebM,
// OGV, WMV, FLV, TS, M2TS) and "All files (*)".
std::string_view MovieFilterCaption(int index);

// True when fileName ends in one of the endings of filter index (letters
// compared without regard to case). False for an index out of range.
bool MovieFilterAccepts(int index, std::string_view fileName);
