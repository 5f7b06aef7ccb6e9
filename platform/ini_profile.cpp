#include "ini_profile.h"

#include <sys/stat.h>

#include <stdexcept>
#include <vector>

#include "errors.h"
#include "input_file.h"
#include "numeric.h"
#include "replacement_file.h"
#include "trim.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// One line of the file: its text without the line end, and where it lies.
struct Line {
  std::string_view content;
  size_t begin = 0;  // offset of the line's first character
  size_t end = 0;    // offset just past its line end
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  // A byte-order mark written by an editor is not part of the first line.
  size_t pos = text.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    const size_t stop = nl == std::string_view::npos ? text.size() : nl;
    std::string_view content = text.substr(pos, stop - pos);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    const size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.push_back({content, pos, next});
    pos = next;
  }
  return lines;
}

// The section name of a "[name]" line, blanks inside the brackets removed.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

// Key and value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1)));
}

// Where a section's lines are: [first, last] are the indexes of its header and
// of its last non-blank line; keyLine the index of the key's line, if any.
struct SectionSpot {
  size_t header = 0;
  size_t lastFilled = 0;
  std::optional<size_t> keyLine;
};

std::optional<SectionSpot> Locate(const std::vector<Line>& lines, std::string_view section,
                                  std::string_view key) {
  std::optional<SectionSpot> spot;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i].content);
    if (name) {
      if (spot) break;  // the section ends at the next header
      if (SameName(*name, TrimBlanks(section))) spot = SectionSpot{i, i, std::nullopt};
      continue;
    }
    if (!spot) continue;
    if (!TrimBlanks(lines[i].content).empty()) spot->lastFilled = i;
    const auto kv = KeyValue(lines[i].content);
    if (kv && !spot->keyLine && SameName(kv->first, TrimBlanks(key))) spot->keyLine = i;
  }
  return spot;
}

// The line end the text already uses; "\n" for a text without one.
std::string_view LineEnd(std::string_view text) {
  const size_t nl = text.find('\n');
  return nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

// A value in one pair of matching quotes (double or single) is read without
// them, as the Windows profile functions read it.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  const std::vector<Line> lines = SplitLines(text);
  const auto spot = Locate(lines, section, key);
  if (!spot || !spot->keyLine) return std::nullopt;
  return std::string(Unquoted(KeyValue(lines[*spot->keyLine].content)->second));
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const std::string_view eol = LineEnd(text);
  const std::string entry = std::string(key) + "=" + std::string(value);
  const auto spot = Locate(lines, section, key);
  std::string out;
  if (spot && spot->keyLine) {
    // Replace the key's line, keeping the key's spelling and the line end.
    const Line& line = lines[*spot->keyLine];
    const size_t contentEnd = line.begin + line.content.size();
    out.append(text.substr(0, line.begin));
    out.append(KeyValue(line.content)->first).append("=").append(value);
    out.append(text.substr(contentEnd));
    return out;
  }
  if (spot) {
    // Add the key after the section's last non-blank line.
    const Line& line = lines[spot->lastFilled];
    out.append(text.substr(0, line.end));
    if (line.end == line.begin + line.content.size()) out.append(eol);  // last line had no end
    out.append(entry).append(eol);
    out.append(text.substr(line.end));
    return out;
  }
  out.append(text);
  if (!out.empty() && out.back() != '\n') out.append(eol);
  out.append("[").append(section).append("]").append(eol);
  out.append(entry).append(eol);
  return out;
}

IniProfile::IniProfile(std::string path) : path_(std::move(path)) {}

std::optional<std::string> IniProfile::ReadString(std::string_view section,
                                                  std::string_view key) const {
  const std::optional<std::string> text = TryReadWholeFile(path_);
  if (!text) return std::nullopt;
  return FindProfileValue(*text, section, key);
}

int32_t IniProfile::ReadInteger(std::string_view section, std::string_view key,
                                int32_t fallback) const {
  const auto value = ReadString(section, key);
  if (!value) return fallback;
  return ParseInt32(*value).value_or(fallback);
}

bool IniProfile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniProfile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      TrimBlanks(section).empty() || TrimBlanks(key).empty()) {
    throw std::invalid_argument("invalid profile entry");
  }
  std::string text;
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
    // An existing file that cannot be read (or is no regular file) would lose
    // its content: fail instead.
    std::optional<std::string> read = TryReadWholeFile(path_);
    if (!read) throw WriteError(path_);
    text = std::move(*read);
  }
  const std::string changed = SetProfileValue(text, section, key, value);
  try {
    ReplacementFile file(path_, ReplacementFile::Kind::UserFile);
    file.Write(changed.data(), changed.size());
    file.Commit();
  } catch (const RuntimeError&) {
    throw WriteError(path_);
  }
}

void IniProfile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniProfile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}
