// The cue track: when the subtitle's lines are on screen, in milliseconds of
// the subtitle's own clock, keeping only the cues that stand for speech.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CueList;

struct CueSpan {
  int64_t StartMs = 0;
  int64_t EndMs = 0;  // the last millisecond shown
};

// False for a cue that shows no speech: an empty text, or one made only of
// markup, bracketed or parenthesised captions ("[music]", "(door slams)"),
// music notes and punctuation.
bool StandsForSpeech(std::string_view text);

// The speaking cues of the list in order of their starts. timeBased: times
// are milliseconds; otherwise frame numbers, turned into milliseconds at the
// movie's frame rate. Cues whose end is before their start, and cues that
// never end (an end at the 32-bit limit), are left out.
std::vector<CueSpan> SpeechCueSpans(const CueList& cues, bool timeBased, double movieFrameRate);
