/*
 * Works out which movie commands are enabled from whether a movie is chosen, whether it runs, its
 * length and bitmap mode.
 */
#include "command_states.h"

MovieCommandStates CommandStatesFor(bool hasMovie, bool running, int32_t movieLength,
                                    bool bitmapMode) {
  MovieCommandStates s;
  s.PlayFile = true;
  s.Play = hasMovie && !running;
  s.Pause = hasMovie && running;
  s.Stop = hasMovie && running;
  s.View = hasMovie && running;
  // Depends only on the length, not on hasMovie.
  s.ContinuedPlayFile = movieLength != 0;
  s.ChangeSubtitleLanguage = bitmapMode;
  return s;
}
