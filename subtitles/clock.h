// The clock of the SubStation Alpha, SubViewer and TMPlayer layouts, read
// to whole seconds.
#pragma once

#include <cstdint>
#include <string_view>

// hours:minutes:seconds, optionally followed by a dot and an ignored
// fraction, to whole seconds. Each part goes through StrToInt, which throws
// ConvertError for it. A value beyond the 32-bit range is clamped to it.
int32_t ParseClock(std::string_view text);
