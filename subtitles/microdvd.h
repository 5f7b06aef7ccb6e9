// The MicroDVD layout: every line is {start}{end}text with frame numbers;
// "|" separates display lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "cue_list.h"
#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// Splits one line into start frame, end frame (-1 when left empty) and text.
// False when the line is not of that shape; throws ConvertError for a frame
// number that does not fit 32 bits. On success cue.Text views line.
bool ParseFrameLine(std::string_view line, TTimeSpan& cue);

// Replaces the cue list with the file's cues and state.RawLines with its
// trimmed non-empty lines; TimeBased becomes false.
void LoadMicroDvd(SubtitleState& state, SubtitleHost& host, TextFile& file);
