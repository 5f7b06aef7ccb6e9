// The fit of a subtitle's cues to a movie's speech: the synchronisation
// offset and the subtitle frame rate that make the two agree best.
//
// A cue at time t of the subtitle's clock shows at movie time
//   (t - offset) x factor - shift
// where factor is the working frame rate over the movie's rate (1 for the
// movie's own rate, and always 1 for frame-numbered cues) and shift the
// start of the playing part in the subtitle's timeline (continued play).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cue_track.h"
#include "speech_track.h"

struct RateChoice {
  int Tag = 0;          // the menu item's tag
  double Factor = 1.0;  // working rate / movie rate
};

struct FitRequest {
  std::vector<CueSpan> Cues;      // in order of their starts, subtitle clock
  std::vector<RateChoice> Rates;  // the candidates; the first wins a tie
  int64_t ShiftMs = 0;
  // The timing in use: kept when the fit is no clearly better than it.
  int32_t CurrentOffsetMs = 0;
  int CurrentTag = 0;
};

struct FitResult {
  bool Fitted = false;
  int32_t OffsetMs = 0;
  int Tag = 0;
  double Factor = 1.0;
  // How clearly the chosen fit wins: its correlation peak over the best
  // other offset's, both above the median (above 1; refused below a bound).
  double Score = 0;
  std::string Refusal;  // why nothing was fitted, when Fitted is false
};

inline constexpr char kNoClearMatch[] = "no clear match";
inline constexpr char kNoSpeech[] = "no speech in the movie";
inline constexpr char kNoCues[] = "no spoken cue in the subtitle";
inline constexpr char kStopped[] = "stopped";

// Fits the cues to the speech; stop, when set, ends the work early with the
// refusal kStopped.
FitResult FitCuesToSpeech(const SpeechTrack& speech, const FitRequest& request,
                          const std::atomic<bool>* stop = nullptr);
