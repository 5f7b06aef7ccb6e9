// Removing what surrounds a text: control characters (line readers, list
// items), white space (the bitmap set's index header) or only spaces and
// tabs (settings lines, style values).
#pragma once

#include <string_view>

// s without the characters with codes 0 to 32 at both ends.
std::string_view Trim(std::string_view s);

// s without white space at both ends: space, tab, line feed, vertical tab,
// form feed and carriage return, whatever the locale. Other control
// characters and bytes above 127 stay.
std::string_view TrimWhiteSpace(std::string_view s);

// s without spaces and tabs at both ends.
std::string_view TrimBlanks(std::string_view s);
