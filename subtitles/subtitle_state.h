// The subtitle store: the cue list, its time unit, the working frame rate and
// the lookup's cache. The main window inherits these fields so they keep
// their names there; subdump and the tests use the struct on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cue_list.h"
#include "raw_lines.h"

struct SubtitleState {
  bool BitmapMode = false;            // the loaded subtitle is an idx/sub set
  RawLineList RawLines;               // trimmed non-empty lines of the last frame-numbered file
  CueList Cues;                       // cues of the last text subtitle, in file order
  bool TimeBased = false;             // true: cue times are milliseconds
  // Lookup cache: CueTextAt(P) is CacheText for every P with
  // CacheStart <= P < CacheEnd (no position when CacheEnd <= CacheStart).
  int32_t CacheStart = 0;
  int32_t CacheEnd = 0;
  std::string CacheText;
  double FrameRate = 0;       // working frame rate for time-to-frame conversions
  double MovieFrameRate = 0;  // the movie's own rate
  std::string SubtitleFile;   // name of the subtitle file last loaded, as given

  // Releases every cue and empties the list; resets the lookup cache.
  void ClearCues();
  // Changes the working frame rate; resets the lookup cache.
  void SetFrameRate(double rate);
  // A cue time to a frame number at the working rate (unchanged when
  // frame-numbered): milliseconds x FrameRate / 1000, rounded half to even.
  int32_t ToFrames(int32_t time) const;
  // The text shown at frame position P: the texts of every cue covering P,
  // in the order of their starts (file order among equal starts), joined by
  // CR LF; the empty text when none does. A cue whose last frame is P gives
  // way there to a cue whose first frame is P, when its own first frame is
  // earlier. Cues with an empty text add no line.
  const std::string& CueTextAt(int32_t P);
  // Empties the lookup cache.
  void ResetCache();
};

// At most this many cues are shown at one position: those that started last.
inline constexpr size_t kMostCuesShown = 64;
