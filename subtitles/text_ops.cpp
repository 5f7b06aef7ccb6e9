/*
 * Text helpers that compare ignoring ASCII case. One scanner finds the matches of a pattern from
 * left to right without overlaps, and three callers use them: one writes a new string, one counts
 * the matches, and one copies into a caller's buffer, each putting CR LF in place of every match.
 */
#include "text_ops.h"

#include <cstring>

#include "byte_scan.h"

namespace {

// Only the bytes a to z change; every other byte, including those above 127, is returned as it is.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The caller makes sure that at + pattern.size() <= s.size(); the scanner only passes p <= last.
bool EqualsIgnoreCaseAt(std::string_view s, size_t at, std::string_view pattern) {
  for (size_t k = 0; k < pattern.size(); ++k)
    if (AsciiUpper(s[at + k]) != AsciiUpper(pattern[k])) return false;
  return true;
}

}  // namespace

// For example, "a|b|" with '|' gives "a\r\nb\r\n"; an empty s leaves out empty.
void ReplaceCharByLineBreak(std::string_view s, char c, std::string& out) {
  out.clear();
  for (;;) {
    size_t p = s.find(c);
    if (p == std::string_view::npos) break;
    out.append(s.data(), p);
    out.append("\r\n", 2);
    s.remove_prefix(p + 1);
  }
  out.append(s);
}

namespace {

// Calls match(p) for each occurrence p of pattern in s, ignoring ASCII case,
// from left to right without overlaps.
template <typename Match>
void ForEachMatchIgnoreCase(std::string_view s, std::string_view pattern, Match match) {
  if (pattern.empty() || s.size() < pattern.size()) return;
  // Candidates start with the pattern's first character in either case.
  const char lower = static_cast<char>(AsciiUpper(pattern[0]) - 'A' + 'a');
  const char upper = AsciiUpper(pattern[0]);
  const bool letter = upper >= 'A' && upper <= 'Z';
  size_t i = 0;
  const size_t last = s.size() - pattern.size();
  if (!letter) {
    // Candidates found sixteen bytes at a time: the usual patterns ("\\n",
    // "[br]") begin with punctuation.
    byte_scan::ForEach(s.substr(0, last + 1), pattern[0], [&](size_t p) {
      // p >= i skips candidates inside the last match. For example, "----" with "--" matches at 0
      // and 2, but not at 1.
      if (p >= i && EqualsIgnoreCaseAt(s, p, pattern)) {
        match(p);
        i = p + pattern.size();
      }
      return true;
    });
    return;
  }
  while (i <= last) {
    size_t p = i;
    if (letter) {
      while (p <= last && s[p] != lower && s[p] != upper) ++p;
    } else {
      p = s.find(pattern[0], i);
    }
    if (p == std::string_view::npos || p > last) break;
    if (EqualsIgnoreCaseAt(s, p, pattern)) {
      match(p);
      i = p + pattern.size();
    } else {
      // On a failed compare the search goes on one byte later.
      i = p + 1;
    }
  }
}

}  // namespace

void ReplaceByLineBreakIgnoreCase(std::string_view s, std::string_view pattern, std::string& out) {
  out.clear();
  size_t copied = 0;
  ForEachMatchIgnoreCase(s, pattern, [&](size_t p) {
    out.append(s.data() + copied, p - copied);
    out.append("\r\n", 2);
    copied = p + pattern.size();
  });
  out.append(s.data() + copied, s.size() - copied);
}

size_t FindMatchesIgnoreCase(std::string_view s, std::string_view pattern, size_t* places, size_t count) {
  size_t found = 0;
  ForEachMatchIgnoreCase(s, pattern, [&](size_t p) {
    // Matches past count are still counted but not stored, so the result can be larger than count.
    if (found < count) places[found] = p;
    ++found;
  });
  return found;
}

void CopyReplacingIgnoreCase(std::string_view s, std::string_view pattern, char* out) {
  size_t copied = 0;
  ForEachMatchIgnoreCase(s, pattern, [&](size_t p) {
    std::memcpy(out, s.data() + copied, p - copied);
    out += p - copied;
    *out++ = '\r';
    *out++ = '\n';
    copied = p + pattern.size();
  });
  // The output length is s.size() minus matches x (pattern.size() - 2).
  std::memcpy(out, s.data() + copied, s.size() - copied);
}
