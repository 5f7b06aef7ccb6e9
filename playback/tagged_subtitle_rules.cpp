/*
 * Picks a tagged subtitle name for a movie. TagOf cuts the tag out of a name of the form
 * movieName.TAG.EXT, TagNamesLanguage checks the tag's dot parts against the user's languages, and
 * ChooseTaggedSubtitle ranks each match by language, then extension order, then byte order.
 */
#include "tagged_subtitle_rules.h"

#include <optional>

#include "file_match.h"

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  // Starts with one empty part, so Split("") gives {""} and leading, doubled or trailing
  // separators give empty parts; front() in TagNamesLanguage therefore always has an element.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// The tag of name when it is movieName + "." + TAG + "." + extension.
std::optional<std::string> TagOf(const std::string& name, const std::string& movieName, const std::string& extension) {
  const size_t head = movieName.size() + 1;
  const size_t tail = extension.size() + 1;
  // At least one tag character must remain. For movie Film and srt, head is 5 and tail is 4, so
  // "Film..srt" (9 bytes) is rejected and "Film.x.srt" (10 bytes) gives tag x.
  if (name.size() <= head + tail) return std::nullopt;
  if (!EqualIgnoringAsciiCase(name.substr(0, head), movieName + ".")) return std::nullopt;
  if (!EqualIgnoringAsciiCase(name.substr(name.size() - tail), "." + extension)) return std::nullopt;
  return name.substr(head, name.size() - head - tail);
}

}  // namespace

const std::vector<std::string>& SubtitleExtensions() {
  static const std::vector<std::string> extensions{"idx", "sub", "srt", "ssa", "vtt", "ass"};
  return extensions;
}

bool TagNamesLanguage(const std::string& tag, const std::vector<std::string>& languageNames) {
  for (const std::string& part : Split(tag, ".")) {
    const std::string language = Split(part, "-_").front();
    for (const std::string& name : languageNames) {
      if (!name.empty() && EqualIgnoringAsciiCase(language, name)) return true;
    }
  }
  return false;
}

std::string ChooseTaggedSubtitle(const std::string& movieName, const std::vector<std::string>& fileNames,
                                 const std::vector<std::string>& languageNames) {
  if (movieName.empty()) return {};
  std::string best;
  int bestRank = -1;
  const int extensions = static_cast<int>(SubtitleExtensions().size());
  for (const std::string& name : fileNames) {
    for (int e = 0; e < extensions; ++e) {
      const std::optional<std::string> tag = TagOf(name, movieName, SubtitleExtensions()[e]);
      if (!tag || tag->empty()) continue;
      // Lower is better: the user's language first, then the extension.
      const int rank = (TagNamesLanguage(*tag, languageNames) ? 0 : extensions) + e;
      if (bestRank < 0 || rank < bestRank || (rank == bestRank && name < best)) {
        best = name;
        bestRank = rank;
      }
      // Only the first extension that matches a name is ranked.
      break;
    }
  }
  return best;
}
