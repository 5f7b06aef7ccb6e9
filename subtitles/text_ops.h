// Byte-string operations with the conventions the readers are written in:
// positions count from 1, a missing separator has position 0, and taking
// characters beyond the end gives what exists. The short ones are inline:
// the readers call them for every line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric.h"

// 1-based position of the first c (or of the first occurrence of sub), 0 when absent.
inline size_t Pos(char c, std::string_view s) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? 0 : p + 1;
}
inline size_t Pos(std::string_view sub, std::string_view s) {
  size_t p = s.find(sub);
  return p == std::string_view::npos ? 0 : p + 1;
}

// count characters from 1-based position index: a position below 1 counts as
// 1; a position past the end or a count of 0 or less gives the empty text.
inline std::string_view Copy(std::string_view s, int64_t index, int64_t count) {
  if (index < 1) index = 1;
  const int64_t length = static_cast<int64_t>(s.size());
  if (index > length || count <= 0) return {};
  int64_t available = length - index + 1;
  return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count < available ? count : available));
}

// Everything after 1-based position p (the whole text when p is 0).
inline std::string_view After(std::string_view s, size_t p) {
  return p >= s.size() ? std::string_view() : s.substr(p);
}

// The text before the first c; the empty text when there is no c.
inline std::string_view BeforeFirst(std::string_view s, char c) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? std::string_view() : s.substr(0, p);
}
// The text after the first c; the whole text when there is no c.
inline std::string_view AfterFirst(std::string_view s, char c) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? s : s.substr(p + 1);
}

// StrToInt, with a short way for what files hold most: one to nine digits.
inline int32_t ToInt(std::string_view s) {
  if (s.empty() || s.size() > 9) return StrToInt(s);
  int32_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return StrToInt(s);
    value = value * 10 + (c - '0');
  }
  return value;
}

// True when s is not empty and holds only the digits 0 to 9.
inline bool IsNumber(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// s without the characters with codes 0 to 32 at both ends, as Trim.
inline std::string_view TrimLine(std::string_view s) {
  const char* begin = s.data();
  const char* end = begin + s.size();
  while (begin < end && static_cast<unsigned char>(*begin) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(end[-1]) <= 32) --end;
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

// Writes s to out (replacing its contents) with every c replaced by CR LF.
void ReplaceCharByLineBreak(std::string_view s, char c, std::string& out);
// Writes s to out (replacing its contents) with every occurrence of pattern,
// compared ignoring ASCII case, replaced by CR LF. Matches do not overlap and
// are searched from left to right.
void ReplaceByLineBreakIgnoreCase(std::string_view s, std::string_view pattern, std::string& out);
// How many times pattern occurs in s, compared ignoring ASCII case, as
// ReplaceByLineBreakIgnoreCase finds them, with the places of the first
// `count` occurrences written to places: one pass for both.
size_t FindMatchesIgnoreCase(std::string_view s, std::string_view pattern, size_t* places, size_t count);
// Writes s to out with those occurrences replaced by CR LF; out has room for
// the result and does not overlap s.
void CopyReplacingIgnoreCase(std::string_view s, std::string_view pattern, char* out);
