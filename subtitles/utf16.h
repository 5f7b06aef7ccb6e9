// UTF-16 text to the program's ANSI code page, which is UTF-8.
#pragma once

#include <cstddef>
#include <string>

// The order of the two bytes of each code unit, as the file's mark tells:
// FF FE little-endian, FE FF big-endian.
enum class Utf16Order { LittleEndian, BigEndian };

// Appends the UTF-8 form of units code units read from bytes (pairs in the
// given order) to out. The units are converted on their own: a surrogate
// without its partner inside them becomes U+FFFD.
void AppendUtf16AsUtf8(const unsigned char* bytes, size_t units, Utf16Order order, std::string& out);
// The same written to out, which has room for 3 bytes a unit; returns the
// end of what was written.
char* WriteUtf16AsUtf8(const unsigned char* bytes, size_t units, Utf16Order order, char* out);
