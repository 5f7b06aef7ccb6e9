// Finding the subtitle file named like a movie.
#pragma once

#include <array>
#include <string>

// The five names tried, in order: the movie's name with its extension
// replaced by .idx, .sub, .srt, .ssa, .vtt (ChangeFileExt).
std::array<std::string, 5> SubtitleCandidates(const std::string& movieFile);

// The first candidate found as an existing file: its exact name, or else a
// file in the same folder whose name differs only in the case of A-Z
// (Film.SRT for Film.srt); the empty text when no candidate is found.
std::string FirstExistingSubtitle(const std::string& movieFile);
