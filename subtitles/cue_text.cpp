/*
 * Writes cue texts with a separator byte or a case-insensitive pattern turned into CR LF. Up to 16
 * places are noted in one scan and written at once; with more, the text is scanned again while
 * written.
 */
#include "cue_text.h"

#include <cstring>

#include "byte_scan.h"
#include "text_ops.h"

size_t SizeReplacingChar(std::string_view s, char c) { return s.size() + byte_scan::Count(s, c); }

namespace {
// The places of this many separators in a text are kept while it is read;
// a text with more is read again.
constexpr size_t kPlaces = 16;
}  // namespace

void AppendReplacingChar(CueList& cues, std::string_view s, char c) {
  size_t places[kPlaces];
  bool unused = false;
  const size_t found = byte_scan::FindNoting(s, c, places, kPlaces, c, unused);
  if (found <= kPlaces)
    AppendReplacingAt(cues, s, places, found, 1);
  else
    AppendReplacingChar(cues, s, c, s.size() + found);
}

void AppendReplacingChar(CueList& cues, std::string_view s, char c, size_t size) {
  // The size grows only when s holds c, so an equal size means the text is copied unchanged.
  if (size == s.size()) {
    cues.AppendToLastText(s);
    return;
  }
  cues.WriteText(size, s, [&](char* out) {
    size_t copied = 0;
    byte_scan::ForEach(s, c, [&](size_t p) {
      std::memcpy(out, s.data() + copied, p - copied);
      out += p - copied;
      *out++ = '\r';
      *out++ = '\n';
      // Skips the separator; the final memcpy adds what follows the last one.
      copied = p + 1;
      return true;
    });
    std::memcpy(out, s.data() + copied, s.size() - copied);
  });
}

void AppendReplacingIgnoreCase(CueList& cues, std::string_view s, std::string_view pattern) {
  size_t places[kPlaces];
  const size_t matches = FindMatchesIgnoreCase(s, pattern, places, kPlaces);
  if (matches <= kPlaces) {
    AppendReplacingAt(cues, s, places, matches, pattern.size());
    return;
  }
  // Each match of a pattern of L bytes is swapped for 2 bytes: 20 matches of a 4-byte pattern in
  // 200 bytes give 200 - 80 + 40 = 160.
  const size_t size = s.size() - matches * pattern.size() + matches * 2;
  cues.WriteText(size, s, [&](char* out) { CopyReplacingIgnoreCase(s, pattern, out); });
}
