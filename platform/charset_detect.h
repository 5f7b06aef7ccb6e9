// Finding the character set of an old 8-bit subtitle file from its bytes.
#pragma once

#include <string>
#include <string_view>

// The character set uchardet finds for the bytes of a whole file, named as
// iconv knows it ("WINDOWS-1250", "ISO-8859-2", "KOI8-R", ...); empty when it
// finds none, when it finds plain ASCII or a Unicode form (nothing to decode
// as legacy text), or when iconv cannot decode what it names.
std::string DetectLegacyCharset(std::string_view bytes);

// The code page that the cues of a subtitle file with these bytes are shown
// in: for a file that is not valid UTF-8, the character set found in it, or
// the legacy code page of the user's locale when none is found; for a valid
// UTF-8 file (whose cues need no decoding) and for bytes with a NUL byte
// (binary, or UTF-16 text that the loader converts) also the locale's page.
std::string SubtitleCodePageOf(std::string_view bytes);
