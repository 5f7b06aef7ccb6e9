#include "cue_text.h"

#include <cstring>

#include "byte_scan.h"
#include "text_ops.h"

size_t SizeReplacingChar(std::string_view s, char c) { return s.size() + byte_scan::Count(s, c); }

void AppendReplacingChar(CueList& cues, std::string_view s, char c) {
  AppendReplacingChar(cues, s, c, SizeReplacingChar(s, c));
}

void AppendReplacingChar(CueList& cues, std::string_view s, char c, size_t size) {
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
      copied = p + 1;
      return true;
    });
    std::memcpy(out, s.data() + copied, s.size() - copied);
  });
}

void AppendReplacingIgnoreCase(CueList& cues, std::string_view s, std::string_view pattern) {
  const size_t matches = CountMatchesIgnoreCase(s, pattern);
  if (matches == 0) {
    cues.AppendToLastText(s);
    return;
  }
  const size_t size = s.size() - matches * pattern.size() + matches * 2;
  cues.WriteText(size, s, [&](char* out) { CopyReplacingIgnoreCase(s, pattern, out); });
}
