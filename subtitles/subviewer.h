// The SubViewer layout: a timing line "start,end" followed by one text line.
// Times are kept in milliseconds.
#pragma once

#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// Reads from the first line that begins with a digit.
void LoadSubViewer(SubtitleState& state, SubtitleHost& host, TextFile& file);
