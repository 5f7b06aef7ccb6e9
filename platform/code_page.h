// Decoding subtitle text bytes for display. Text that is valid UTF-8 is shown
// as it is; anything else is an old 8-bit file, decoded with the character
// set found in the file (charset_detect.h) or else with the legacy Windows
// code page of the user's locale language.
#pragma once

#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// The legacy Windows code page name (as glibc iconv knows it, e.g. "CP1250")
// for a locale such as "cs_CZ.UTF-8", "zh_TW" or "C"; "CP1252" when no other
// page belongs to its language.
std::string LegacyCodePageForLocale(std::string_view locale);

// The locale that decides the code page: LC_ALL, else LC_MESSAGES, else LANG,
// the first that is set and not empty; "C" when none is.
std::string UserLocale();

// The bytes as UTF-8: unchanged when valid UTF-8, otherwise decoded from
// codePage; bytes the page cannot decode become U+FFFD.
std::string DecodeTextWith(std::string_view bytes, const std::string& codePage);

// DecodeTextWith the code page of the user's locale.
std::string DecodeSubtitleText(std::string_view bytes);
