/*
 * Looks for a subtitle beside a movie. The six extension swaps are tried in order, ignoring case,
 * and only when none exists is the folder listed for a tagged name such as Film.en.srt.
 */
#include "subtitle_autoload_rules.h"

#include "file_match.h"
#include "file_name.h"
#include "tagged_subtitle_rules.h"

std::array<std::string, 6> SubtitleCandidates(const std::string& movieFile) {
  const std::string base = ChangeFileExt(movieFile, "");
  return {base + ".idx", base + ".sub", base + ".srt", base + ".ssa", base + ".vtt", base + ".ass"};
}

std::string FirstExistingSubtitle(const std::string& movieFile, const std::vector<std::string>& languageNames) {
  for (const std::string& candidate : SubtitleCandidates(movieFile)) {
    std::string found = FindFileIgnoringCase(candidate);
    if (!found.empty()) return found;
  }
  const std::string base = ChangeFileExt(movieFile, "");
  // With no '/' the folder is empty and the name is the whole base; the folder keeps its slash so
  // it can be put back in front of the tagged name.
  const size_t slash = base.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  const std::string tagged = ChooseTaggedSubtitle(name, RegularFileNames(folder), languageNames);
  return tagged.empty() ? std::string() : folder + tagged;
}
