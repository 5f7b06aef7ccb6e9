// Loading a subtitle file by name: bitmap set or text file, UTF-16 copy,
// layout detection and the reader of that layout.
#pragma once

#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"
#include "utf16.h"

// Loads name into state. Runtime errors (RuntimeError and subclasses) leave
// the function; what was done before them stays.
void LoadSubtitle(SubtitleState& state, SubtitleHost& host, const std::string& name);

// The support e-mail address shown in the unknown-format message.
extern const char* const SupportEmail;

class InputFile;

// Reads the file's first non-empty line (through a UTF-8 copy when the file
// is UTF-16) and hands the file to the reader of its layout; shows the
// unknown-format message when there is none.
void DetectFormat(SubtitleState& state, SubtitleHost& host, const std::string& name);

// Copies the rest of source, UTF-16 text in the given byte order standing
// just after its mark, as UTF-8 into "tmpsub" in the executable's folder, in
// chunks of 2048 bytes converted on their own; name becomes the copy's path.
// The copy is a new file put in place of whatever "tmpsub" was.
void ConvertUnicodeFile(InputFile& source, Utf16Order order, std::string& name);
// The same copy into the given file.
void ConvertUnicodeFileTo(InputFile& source, Utf16Order order, const std::string& target);
