// Finding the subtitle file named like a movie.
#pragma once

#include <array>
#include <string>

// The path without the extension of its file name: the text from the last
// dot after the last '/' on is removed; a file name without a dot stays whole.
std::string WithoutExtension(const std::string& path);

// The four names tried, in order: .idx, .sub, .srt, .ssa beside the movie.
std::array<std::string, 4> SubtitleCandidates(const std::string& movieFile);

// The first candidate found as an existing file: its exact name, or else a
// file in the same folder whose name differs only in the case of A-Z
// (Film.SRT for Film.srt); the empty text when no candidate is found.
std::string FirstExistingSubtitle(const std::string& movieFile);
