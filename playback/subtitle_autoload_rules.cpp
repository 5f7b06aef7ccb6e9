#include "subtitle_autoload_rules.h"

#include "file_match.h"

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return path;
  return path.substr(0, dot);
}

std::array<std::string, 4> SubtitleCandidates(const std::string& movieFile) {
  const std::string base = WithoutExtension(movieFile);
  return {base + ".idx", base + ".sub", base + ".srt", base + ".ssa"};
}

std::string FirstExistingSubtitle(const std::string& movieFile) {
  for (const std::string& candidate : SubtitleCandidates(movieFile)) {
    std::string found = FindFileIgnoringCase(candidate);
    if (!found.empty()) return found;
  }
  return {};
}
