// Finding the subtitle file named like a movie.
#pragma once

#include <array>
#include <string>

#include <vector>

// The six names tried first, in order: the movie's name with its extension
// replaced by .idx, .sub, .srt, .ssa, .vtt, .ass (ChangeFileExt).
std::array<std::string, 6> SubtitleCandidates(const std::string& movieFile);

// The first candidate found as an existing file: its exact name, or else a
// file in the same folder whose name differs only in the case of A-Z
// (Film.SRT for Film.srt). When none is found, a file of the folder named
// like the movie with a tag before one of those extensions ("Film.en.srt"),
// chosen by ChooseTaggedSubtitle (tagged_subtitle_rules.h) with the user's
// languageNames first. The empty text when nothing is found.
std::string FirstExistingSubtitle(const std::string& movieFile, const std::vector<std::string>& languageNames = {});
