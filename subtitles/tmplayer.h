// The TMPlayer layout: every line is "hh:mm:ss:text". Times are kept in
// milliseconds.
#pragma once

#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// A cue lasts until the next starts; the last one to the end of the range.
void LoadTmPlayer(SubtitleState& state, SubtitleHost& host, TextFile& file);
