// The MicroDVD layout: every line is {start}{end}text with frame numbers;
// "|" separates display lines, and a "/" at a display line's start (after
// its control codes, if any) makes that line italic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cue_list.h"
#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// Splits one line into start frame, end frame (-1 when left empty) and text.
// False when the line is not of that shape; throws ConvertError for a frame
// number that does not fit 32 bits. On success cue.Text views line.
bool ParseFrameLine(std::string_view line, TTimeSpan& cue);

// The cue text of a line's text: each "|" becomes CR LF, and a display
// line's leading "/" becomes the line's italic code "{y:i}" (so the cue
// holds markup the displays draw, never the slash).
void MicroDvdDisplayText(std::string_view text, std::string& out);

// Replaces the cue list with the file's cues and state.RawLines with its
// trimmed non-empty lines; TimeBased becomes false.
void LoadMicroDvd(SubtitleState& state, SubtitleHost& host, TextFile& file);
