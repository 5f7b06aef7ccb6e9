// Cue texts written straight into the cue list, with the display-line
// separator of a layout replaced by CR LF on the way.
#pragma once

#include <cstring>
#include <string_view>

#include "cue_list.h"

// Adds CR LF and then line to the last cue's text, in one write: the next
// display line of a layout whose cues take several lines. Inline: called for
// most text lines.
inline void AppendBreakAndLine(CueList& cues, std::string_view line) {
  cues.WriteText(line.size() + 2, line, [&](char* out) {
    out[0] = '\r';
    out[1] = '\n';
    std::memcpy(out + 2, line.data(), line.size());
  });
}

// The size of s once every c is replaced by CR LF.
size_t SizeReplacingChar(std::string_view s, char c);
// Adds s to the last cue's text with every c replaced by CR LF.
void AppendReplacingChar(CueList& cues, std::string_view s, char c);
// The same when that size (SizeReplacingChar) is known.
void AppendReplacingChar(CueList& cues, std::string_view s, char c, size_t size);
// Adds s to the last cue's text with the `count` pieces of `length` bytes at
// places (in order, not overlapping) each replaced by CR LF. Inline: readers
// call it for every cue, most with one piece to replace.
[[gnu::always_inline]] inline void AppendReplacingAt(CueList& cues, std::string_view s, const size_t* places,
                                                     size_t count, size_t length) {
  if (count == 0) {
    cues.AppendToLastText(s);
    return;
  }
  cues.WriteText(s.size() - count * length + count * 2, s, [&](char* out) {
    size_t copied = 0;
    for (size_t i = 0; i < count; ++i) {
      const size_t p = places[i];
      std::memcpy(out, s.data() + copied, p - copied);
      out += p - copied;
      *out++ = '\r';
      *out++ = '\n';
      copied = p + length;
    }
    std::memcpy(out, s.data() + copied, s.size() - copied);
  });
}
// Adds s to the last cue's text with every occurrence of pattern, compared
// ignoring ASCII case, replaced by CR LF; matches do not overlap and are
// searched from left to right.
void AppendReplacingIgnoreCase(CueList& cues, std::string_view s, std::string_view pattern);
