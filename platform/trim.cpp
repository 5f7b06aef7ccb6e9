/*
 * Removes the characters picked by one of three tests from both ends of a view. The result is a
 * view into the same storage, so it stays valid only as long as the input does.
 */
#include "trim.h"

namespace {

// The unsigned cast keeps bytes above 127 from comparing as negative and being trimmed.
bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

template <typename Drop>
std::string_view TrimWhere(std::string_view s, Drop drop) {
  while (!s.empty() && drop(s.front())) s.remove_prefix(1);
  while (!s.empty() && drop(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view Trim(std::string_view s) { return TrimWhere(s, IsControlOrSpace); }

std::string_view TrimWhiteSpace(std::string_view s) { return TrimWhere(s, IsWhiteSpace); }

std::string_view TrimBlanks(std::string_view s) { return TrimWhere(s, IsBlank); }
