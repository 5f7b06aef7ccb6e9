// The clock-timed layouts: SubStation Alpha, SubViewer and TMPlayer. Times
// are kept as whole seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "subtitle_host.h"
#include "subtitle_state.h"

// hours:minutes:seconds, optionally followed by a dot and an ignored
// fraction, to whole seconds. Each part goes through StrToInt, which throws
// ConvertError for it. A value beyond the 32-bit range is clamped to it.
int32_t ParseClock(std::string_view text);

// SubStation Alpha: the non-empty lines after "[Events]" and its format line.
void LoadScriptEvents(SubtitleState& state, SubtitleHost& host, const std::string& name);
// SubViewer: timing line "start,end" followed by one text line, from the
// first line that begins with a digit.
void LoadSubViewer(SubtitleState& state, SubtitleHost& host, const std::string& name);
// TMPlayer: every line is "hh:mm:ss:text"; a cue lasts until the next starts.
void LoadLineTimed(SubtitleState& state, SubtitleHost& host, const std::string& name);
