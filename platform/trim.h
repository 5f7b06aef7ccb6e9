// Removing what surrounds a text: control characters (line readers, list
// items) or only spaces and tabs (settings lines, style values).
#pragma once

#include <string_view>

// s without the characters with codes 0 to 32 at both ends.
std::string_view Trim(std::string_view s);

// s without spaces and tabs at both ends.
std::string_view TrimBlanks(std::string_view s);
