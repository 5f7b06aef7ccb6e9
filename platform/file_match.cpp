/*
 * Looks up names with DIR streams that close on every return, keeping only names IsRegularFile
 * accepts. Folding covers only A-Z, so other letters must match byte for byte.
 */
#include "file_match.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "input_file.h"

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::string FindFileIgnoringCase(const std::string& path) {
  if (IsRegularFile(path)) return path;
  const size_t slash = path.rfind('/');
  // With no '/', the folder is empty: the search runs in the current folder and returns the bare
  // name.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return {};
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string candidate = entry->d_name;
    if (!EqualIgnoringAsciiCase(candidate, name)) continue;
    // Only a candidate sorting before the best so far is tested, so the smallest name wins
    // whatever order readdir gives: FILM.SRT beats Film.srt, as 'I' sorts before 'i'.
    if (!best.empty() && candidate >= best) continue;
    if (IsRegularFile(folder + candidate)) best = candidate;
  }
  return best.empty() ? std::string() : folder + best;
}

std::vector<std::string> RegularFileNames(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return names;
  // Entries are tested by path, so a folder without a trailing '/' gets one.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (IsRegularFile(prefix + name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
