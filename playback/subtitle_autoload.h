// Finding the subtitle file named like a movie.
#pragma once

#include <array>
#include <string>

// The path without the extension of its file name: the text from the last
// dot after the last '/' on is removed; a file name without a dot stays whole.
std::string WithoutExtension(const std::string& path);

// The four names tried, in order: .idx, .sub, .srt, .ssa beside the movie.
std::array<std::string, 4> SubtitleCandidates(const std::string& movieFile);

// The first candidate that names an existing file, or the empty text.
std::string FirstExistingSubtitle(const std::string& movieFile);
