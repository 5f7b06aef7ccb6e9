// Loading a subtitle file by name: bitmap set or text file, UTF-16 copy,
// layout detection and the reader of that layout.
#pragma once

#include <string>
#include <string_view>

#include "page_memory.h"
#include "subtitle_host.h"
#include "subtitle_state.h"
#include "utf16.h"

// Loads name into state. Runtime errors (RuntimeError and subclasses) leave
// the function; what was done before them stays.
void LoadSubtitle(SubtitleState& state, SubtitleHost& host, const std::string& name);

// The support e-mail address shown in the unknown-format message.
extern const char* const SupportEmail;

// Reads the file once (through a UTF-8 copy when it is UTF-16), hands its
// text to the host, and hands the file to the reader of the layout its first
// non-empty line names; shows the unknown-format message when there is none.
void DetectFormat(SubtitleState& state, SubtitleHost& host, const std::string& name);

// The text after a UTF-16 file's mark, in the given byte order, as UTF-8,
// converted in chunks of 2048 bytes on their own (an odd last byte dropped).
std::string Utf16ChunksAsUtf8(std::string_view afterMark, Utf16Order order);
// Writes that UTF-8 text as "tmpsub" in the executable's folder and returns
// it; name becomes the copy's path. The copy is a new file put in place of
// whatever "tmpsub" was.
std::string ConvertUnicodeFile(std::string_view afterMark, Utf16Order order, std::string& name);
// The same for a whole file's bytes, mark included, converted over those
// bytes where the text does not grow.
PageBuffer ConvertUnicodeBytes(PageBuffer bytes, Utf16Order order, std::string& name);
// The same copy into the given file.
std::string ConvertUnicodeFileTo(std::string_view afterMark, Utf16Order order, const std::string& target);
