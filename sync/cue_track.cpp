/*
 * Decides which cues carry speech and turns the speaking ones into millisecond spans.
 * StandsForSpeech scans a cue's text byte by byte, skipping tags, braces, music-note characters
 * and anything inside brackets or parentheses, and stops true at the first letter, digit or
 * non-ASCII byte left outside them. SpeechCueSpans walks the list's index in order, keeps each cue
 * that passes, and converts frame numbers to milliseconds when the times are not time-based.
 */
#include "cue_track.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "cue_list.h"

namespace {

// Skips markup that draws nothing: <...> tags and {...} blocks.
size_t SkipMarkup(std::string_view text, size_t i) {
  const char open = text[i];
  const char close = open == '<' ? '>' : '}';
  const size_t end = text.find(close, i + 1);
  // An unclosed '<' or '{' skips only itself, so the rest of the text is still scanned.
  return end == std::string_view::npos ? i + 1 : end + 1;
}

bool IsLetterOrDigit(unsigned char c) {
  // Every byte of a multi-byte UTF-8 character counts as a letter, except
  // those of the music notes (U+2669 to U+266F: E2 99 A9-AF).
  return std::isalnum(c) || c >= 0x80;
}

}  // namespace

bool StandsForSpeech(std::string_view text) {
  // A closer with no open bracket is ignored; "[music] Hi" drops back to depth 0 at ']' and
  // returns true at 'H'.
  int depth = 0;  // inside [...] or (...)
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '<' || c == '{') {
      i = SkipMarkup(text, i);
      continue;
    }
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x99 &&
        static_cast<unsigned char>(text[i + 2]) >= 0xA9 && static_cast<unsigned char>(text[i + 2]) <= 0xAF) {
      i += 3;
      continue;
    }
    if (c == '[' || c == '(') {
      ++depth;
    } else if ((c == ']' || c == ')') && depth > 0) {
      --depth;
    } else if (depth == 0 && IsLetterOrDigit(c)) {
      return true;
    }
    ++i;
  }
  return false;
}

std::vector<CueSpan> SpeechCueSpans(const CueList& cues, bool timeBased, double movieFrameRate) {
  std::vector<CueSpan> spans;
  // Frame numbers without a positive rate cannot be converted, so no spans come back.
  if (!timeBased && !(movieFrameRate > 0)) return spans;
  const CueIndex& index = cues.Index();
  spans.reserve(index.size());
  for (size_t j = 0; j < index.size(); ++j) {
    const CueIndex::Span span = index.SpanAt(j);
    if (span.End < span.Start || span.End == std::numeric_limits<int32_t>::max()) continue;
    if (!StandsForSpeech(cues.Text(index.CueAt(j)))) continue;
    if (timeBased) {
      spans.push_back({span.Start, span.End});
    } else {
      // The end frame is inclusive: at 25 fps, frames 0 to 24 give 0 to 1000 - 1 = 999 ms.
      spans.push_back({std::llround(span.Start * 1000.0 / movieFrameRate),
                       std::llround((span.End + 1) * 1000.0 / movieFrameRate) - 1});
    }
  }
  return spans;
}
