// A subtitle file rewritten with a fitted timing: every time in it moved and
// stretched, every other byte kept, in its own layout and encoding (UTF-8 or
// 8-bit as it was; UTF-16 back to UTF-16 in its byte order, mark kept).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Retiming {
  int32_t OffsetMs = 0;  // the synchronisation offset
  double Factor = 1.0;   // working rate / movie rate (clock-timed layouts)
  double MovieRate = 25; // turns the offset into frames for MicroDVD
};

// The text of a subtitle (UTF-8 or 8-bit, the layout named by its first
// non-empty line) with its times t become (t - offset) x factor, clamped at
// 0; MicroDVD frames move by the offset in frames. A text of no known
// layout comes back unchanged.
std::string RetimeText(std::string_view text, const Retiming& timing);

// Reads source, retimes it and writes it to target. Throws the platform's
// runtime errors (FileOpenError, FileCreateError, WriteError).
void WriteRetimed(const std::string& source, const std::string& target, const Retiming& timing);
