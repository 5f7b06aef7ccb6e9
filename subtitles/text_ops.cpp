#include "text_ops.h"

#include <cstring>

#include "numeric.h"

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoreCaseAt(std::string_view s, size_t at, std::string_view pattern) {
  for (size_t k = 0; k < pattern.size(); ++k)
    if (AsciiUpper(s[at + k]) != AsciiUpper(pattern[k])) return false;
  return true;
}

}  // namespace

size_t Pos(char c, std::string_view s) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? 0 : p + 1;
}

size_t Pos(std::string_view sub, std::string_view s) {
  size_t p = s.find(sub);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string_view Copy(std::string_view s, int64_t index, int64_t count) {
  if (index < 1) index = 1;
  const int64_t length = static_cast<int64_t>(s.size());
  if (index > length || count <= 0) return {};
  int64_t available = length - index + 1;
  return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count < available ? count : available));
}

std::string_view After(std::string_view s, size_t p) { return p >= s.size() ? std::string_view() : s.substr(p); }

std::string_view BeforeFirst(std::string_view s, char c) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? std::string_view() : s.substr(0, p);
}

std::string_view AfterFirst(std::string_view s, char c) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? s : s.substr(p + 1);
}

int32_t ToInt(std::string_view s) {
  if (s.empty() || s.size() > 9) return StrToInt(s);
  int32_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return StrToInt(s);
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsNumber(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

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

size_t CountMatchesIgnoreCase(std::string_view s, std::string_view pattern) {
  size_t count = 0;
  ForEachMatchIgnoreCase(s, pattern, [&](size_t) { ++count; });
  return count;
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
  std::memcpy(out, s.data() + copied, s.size() - copied);
}
