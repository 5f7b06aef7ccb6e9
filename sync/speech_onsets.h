// Where speech begins: the starts of the speech track's runs of speech that
// follow a pause.
#pragma once

#include <cstdint>
#include <vector>

#include "speech_track.h"

// The movie times (ms) at which speech begins after at least 150 ms without
// it; pauses of up to 50 ms inside speech are not pauses. Where the track
// has levels, each onset is moved back to where the sound rises out of the
// pause before it (RefineOnset). Sorted.
std::vector<int64_t> SpeechOnsets(const SpeechTrack& speech);

// The bin where the speech found at bin `onset` really starts: the detector
// needs a few frames of voice before it says so, and a soft start (a
// consonant, a breath of voice) rises out of the background before that.
// Walks back from the onset, at most 100 ms, while the level stays clearly
// above the pause's own: 3 dB, or a fifth of the way from the pause's level
// to the speech's peak when that is more.
size_t RefineOnset(const std::vector<float>& levelDb, size_t onset);
