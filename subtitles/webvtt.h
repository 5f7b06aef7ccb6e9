// The WebVTT layout that web browsers, video sites and download tools write:
// a "WEBVTT" header line, then blocks separated by blank lines. A cue block
// is an optional identifier line, a timing line "start --> end" (cue
// settings after the end are ignored) and the text lines. Times are kept in
// milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "subtitle_host.h"
#include "subtitle_state.h"
#include "text_file.h"

// True when line (trimmed) is the header line: "WEBVTT" alone, or followed by
// a space or a tab and anything.
bool IsWebVttHeader(std::string_view line);

// Start and end of a timing line: optional blanks, a timestamp
// (ReadWebVttTimestamp), optional blanks, "-->", optional blanks, a
// timestamp, then anything (the cue settings). False when line is not one.
bool ParseWebVttTiming(std::string_view line, int32_t& start, int32_t& end);

// Replaces the cue list with the file's cues; TimeBased becomes true. Read as
// browsers read it, with the blank lines that the other readers see:
// - a line that is empty after trimming is blank; leading blank lines, the
//   header line and the header block after it up to a blank line (or up to a
//   line holding "-->", which starts the first block) are skipped;
// - a block is a cue when its first line, or else its second, is a timing
//   line; the line before it is the cue's identifier and is not kept;
// - any other block (a NOTE comment, a STYLE sheet, a REGION definition,
//   stray text) and a block whose timing line is not well formed are skipped
//   up to the next blank line or the next line holding "-->", as browsers
//   skip them: no message, the cues around them load;
// - the text lines, trimmed, are joined by CR LF; a cue without text is
//   kept; a line holding "-->" ends the text and starts the next block.
void LoadWebVtt(SubtitleState& state, SubtitleHost& host, TextFile& file);
