#include "subtitle_autoload_rules.h"

#include "file_match.h"
#include "file_name.h"

std::array<std::string, 5> SubtitleCandidates(const std::string& movieFile) {
  const std::string base = ChangeFileExt(movieFile, "");
  return {base + ".idx", base + ".sub", base + ".srt", base + ".ssa", base + ".vtt"};
}

std::string FirstExistingSubtitle(const std::string& movieFile) {
  for (const std::string& candidate : SubtitleCandidates(movieFile)) {
    std::string found = FindFileIgnoringCase(candidate);
    if (!found.empty()) return found;
  }
  return {};
}
