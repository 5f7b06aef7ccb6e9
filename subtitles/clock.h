// The clocks of the clock-timed layouts (SubStation Alpha, SubViewer,
// TMPlayer; SubRip has its own stricter grammar), read to milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Where the seconds of a clock end: the index of the first "." or "," in
// text, or npos when there is neither.
size_t SecondsEnd(std::string_view text);

// The digits at the start of text read as the decimal fraction of a second
// that follows a clock's seconds, in whole milliseconds: "5" is 500, "04" is
// 40, "040" is 40, "1239" is 123 (further digits are cut off, not rounded).
// Reading stops at the first character that is not a digit; no digits is 0.
int32_t FractionMilliseconds(std::string_view text);

// hours:minutes:seconds, optionally followed by a "." or "," and a fraction
// of a second (FractionMilliseconds; what follows its digits is ignored), to
// milliseconds. hours, minutes and seconds each go through StrToInt, which
// throws ConvertError for them. A value beyond the 32-bit range is clamped
// to it.
int32_t ParseClock(std::string_view text);
