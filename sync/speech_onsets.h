// Where speech begins: the starts of the speech track's runs of speech that
// follow a pause.
#pragma once

#include <cstdint>
#include <vector>

#include "speech_track.h"

// The movie times (ms) at which speech begins after at least 150 ms without
// it; pauses of up to 50 ms inside speech are not pauses. Sorted.
std::vector<int64_t> SpeechOnsets(const SpeechTrack& speech);
