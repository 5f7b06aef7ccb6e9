// Subtitle files named like a movie with a tag between the name and the
// extension, as downloads and rippers name them: "Film.en.srt",
// "Film.English.ass", "Film.forced.fr.srt", "Film.2019.sdh.vtt".
#pragma once

#include <string>
#include <vector>

// The extensions of subtitle files named like a movie, in the order they are
// tried: .idx, .sub, .srt, .ssa, .vtt, .ass.
const std::vector<std::string>& SubtitleExtensions();

// True when one of the tag's dot-separated parts names one of the user's
// language names (a code such as "en" or "eng", or a name such as
// "English"), ignoring the case of A-Z; a part may carry a region after '-'
// or '_' ("en-US", "pt_BR").
bool TagNamesLanguage(const std::string& tag, const std::vector<std::string>& languageNames);

// Among fileNames (the names of a folder's files), the one to load for the
// movie whose file name without its extension is movieName: a name
// movieName + "." + TAG + "." + EXT with a non-empty TAG and EXT one of
// SubtitleExtensions(), the name and the extension in any case of A-Z.
// Those whose TAG names the user's language come first, then all others;
// within each, by the order of the extensions, then in byte order. The
// empty text when none is named so.
std::string ChooseTaggedSubtitle(const std::string& movieName, const std::vector<std::string>& fileNames,
                                 const std::vector<std::string>& languageNames);
