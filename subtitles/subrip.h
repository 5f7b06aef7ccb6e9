// The SubRip layout: blocks of an optional index line, a timing line
// "start --> end" and text lines. Times are kept in milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// hh:mm:ss,fff or hh:mm:ss.fff to milliseconds, or -1 when the text is not
// such a clock. Hours, minutes and seconds are digits only, blanks allowed
// around them; the "," or "." after the seconds is required; the digits
// after it (blanks before them allowed) are the fraction of a second
// (FractionMilliseconds: ",5" is 500 ms, none is 0) and anything after them
// is ignored. Throws ConvertError for a part that does not fit 32 bits; a
// total beyond the 32-bit range is clamped to it.
int32_t ParseSubRipClock(std::string_view text);

// Reads the file's blocks. A block starts at a timing line (a line holding
// "-->"), with or without a line of digits (its index) right before it; its
// text is every following non-empty line up to the next block, joined by
// CR LF, and may be empty. A line of digits not followed by a timing line is
// text. Lines before the first block are dropped.
void LoadSubRip(SubtitleState& state, SubtitleHost& host, TextFile& file);
