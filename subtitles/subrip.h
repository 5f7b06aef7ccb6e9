// The SubRip layout: numbered blocks of an index line, a timing line
// "start --> end" and text lines. Times are kept as whole seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "subtitle_host.h"
#include "subtitle_state.h"

// hh:mm:ss (blanks allowed around the parts, digits only) to whole seconds,
// or -1 when the text is not such a clock. Throws ConvertError for a part
// that does not fit 32 bits; a total beyond the 32-bit range is clamped to it.
int32_t ParseSubRipClock(std::string_view text);

void LoadSubRip(SubtitleState& state, SubtitleHost& host, const std::string& name);
