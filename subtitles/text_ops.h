// Byte-string operations with the conventions the readers are written in:
// positions count from 1, a missing separator has position 0, and taking
// characters beyond the end gives what exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// 1-based position of the first c (or of the first occurrence of sub), 0 when absent.
size_t Pos(char c, std::string_view s);
size_t Pos(std::string_view sub, std::string_view s);

// count characters from 1-based position index: a position below 1 counts as
// 1; a position past the end or a count of 0 or less gives the empty text.
std::string_view Copy(std::string_view s, int64_t index, int64_t count);

// Everything after 1-based position p (the whole text when p is 0).
std::string_view After(std::string_view s, size_t p);

// The text before the first c; the empty text when there is no c.
std::string_view BeforeFirst(std::string_view s, char c);
// The text after the first c; the whole text when there is no c.
std::string_view AfterFirst(std::string_view s, char c);

// StrToInt, with a short way for what files hold most: one to nine digits.
int32_t ToInt(std::string_view s);

// True when s is not empty and holds only the digits 0 to 9.
bool IsNumber(std::string_view s);

// Writes s to out (replacing its contents) with every c replaced by CR LF.
void ReplaceCharByLineBreak(std::string_view s, char c, std::string& out);
// Writes s to out (replacing its contents) with every occurrence of pattern,
// compared ignoring ASCII case, replaced by CR LF. Matches do not overlap and
// are searched from left to right.
void ReplaceByLineBreakIgnoreCase(std::string_view s, std::string_view pattern, std::string& out);
// How many times pattern occurs in s, compared ignoring ASCII case, as
// ReplaceByLineBreakIgnoreCase finds them.
size_t CountMatchesIgnoreCase(std::string_view s, std::string_view pattern);
// Writes s to out with those occurrences replaced by CR LF; out has room for
// the result and does not overlap s.
void CopyReplacingIgnoreCase(std::string_view s, std::string_view pattern, char* out);
