// Parts of a file name: the extension is the text from the last dot of the
// name after the last '/' to its end, dot included, and empty when that part
// has no dot.
#pragma once

#include <string>
#include <string_view>

std::string_view ExtractFileExt(std::string_view path);
// path with its extension replaced by ext (appended when it has none; the
// empty ext removes it).
std::string ChangeFileExt(std::string_view path, std::string_view ext);
