// UTF-16 little-endian text to the program's ANSI code page, which is UTF-8.
#pragma once

#include <cstddef>
#include <string>

// Appends the UTF-8 form of units code units read from bytes (little-endian
// pairs) to out. The units are converted on their own: a surrogate without
// its partner inside them becomes U+FFFD.
void AppendUtf16LeAsUtf8(const unsigned char* bytes, size_t units, std::string& out);
