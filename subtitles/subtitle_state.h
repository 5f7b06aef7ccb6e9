// The subtitle store: the cue list, its time unit, the working frame rate and
// the one-entry lookup cache. The main window inherits these fields so they
// keep their names there; subdump and the tests use the struct on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cue_list.h"

struct SubtitleState {
  bool BitmapMode = false;            // the loaded subtitle is an idx/sub set
  std::vector<std::string> RawLines;  // trimmed non-empty lines of the last frame-numbered file
  CueList Cues;                       // cues of the last text subtitle, in file order
  bool TimeBased = false;             // true: cue times are whole seconds
  int32_t CacheStart = 0;             // lookup cache: range and text of the cue found last
  int32_t CacheEnd = 0;
  std::string CacheText;
  double FrameRate = 0;       // working frame rate for seconds-to-frames conversions
  double MovieFrameRate = 0;  // the movie's own rate
  std::string SubtitleFile;   // name of the subtitle file last loaded, as given

  // Releases every cue and empties the list; resets the lookup cache.
  void ClearCues();
  // Changes the working frame rate; resets the lookup cache.
  void SetFrameRate(double rate);
  // A cue time to a frame number at the working rate: milliseconds when clock-timed,
  // unchanged when frame-numbered.
  int32_t ToFrames(int32_t time) const;
  // Text of the cue covering frame position P, or the empty text.
  const std::string& CueTextAt(int32_t P);
  // Empties the lookup cache.
  void ResetCache();
};
