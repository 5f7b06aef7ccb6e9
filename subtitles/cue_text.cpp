#include "cue_text.h"

#include <cstring>

#include "text_ops.h"

size_t SizeReplacingChar(std::string_view s, char c) {
  // Texts hold few separators: each is found by memchr.
  size_t size = s.size();
  const char* at = s.data();
  const char* const end = at + s.size();
  while (at < end && (at = static_cast<const char*>(std::memchr(at, c, static_cast<size_t>(end - at)))) != nullptr) {
    ++size;
    ++at;
  }
  return size;
}

void AppendReplacingChar(CueList& cues, std::string_view s, char c) {
  const size_t size = SizeReplacingChar(s, c);
  const size_t count = size - s.size();
  cues.WriteText(size, s, [&](char* out) {
    if (count == 0) {
      std::memcpy(out, s.data(), s.size());
      return;
    }
    std::string_view rest = s;
    for (;;) {
      const size_t p = rest.find(c);
      if (p == std::string_view::npos) break;
      std::memcpy(out, rest.data(), p);
      out[p] = '\r';
      out[p + 1] = '\n';
      out += p + 2;
      rest.remove_prefix(p + 1);
    }
    std::memcpy(out, rest.data(), rest.size());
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
