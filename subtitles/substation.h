// The SubStation Alpha layout: an "[Events]" section of comma-separated
// event lines. Times are kept in milliseconds.
#pragma once

#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// The "Dialogue:" lines (the kind in any letter case) after the line
// "[Events]", up to the next section header or the end of the file. Every
// other line there (Format:, Comment:, ";" notes, blank lines) is skipped.
void LoadSubStation(SubtitleState& state, SubtitleHost& host, TextFile& file);
