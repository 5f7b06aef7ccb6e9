// Which movie commands are enabled, from the state of the movie.
#pragma once

#include <cstdint>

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
