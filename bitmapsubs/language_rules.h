// The items of the language list: "<index> - <name>", and reading the
// index back from an item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// False for an empty name and for exactly "(Not detected)": such an index
// is not offered.
bool IsOfferedLanguage(std::string_view name);

// "3 - English"
std::string LanguageItemText(int32_t index, std::string_view name);

// The text before the first " -", without blanks and control characters at
// either end, as an integer. Throws ConvertError when that is no integer.
int32_t LanguageIndexOf(std::string_view item);
