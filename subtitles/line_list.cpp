/*
 * Compares a LineList with plain strings: sizes first, then each line's bytes in order.
 */
#include "line_list.h"

bool operator==(const LineList& lines, const std::vector<std::string>& other) {
  if (lines.size() != other.size()) return false;
  for (size_t i = 0; i < other.size(); ++i)
    if (lines[i] != other[i]) return false;
  return true;
}
