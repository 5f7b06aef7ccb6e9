#include "substation.h"

#include <cstdint>
#include <cstring>

#include "byte_scan.h"
#include "clock.h"
#include "in_place_texts.h"
#include "text_file.h"
#include "text_ops.h"

namespace {

// The text with everything up to and including its first comma removed
// (unchanged when it has none).
std::string_view DropField(std::string_view s) { return After(s, Pos(',', s)); }

// kind, start, end, style, name, three margins, effect, text.
constexpr size_t kFields = 10;

// The places of the first kFields - 1 commas of line; false when it has
// fewer.
bool FindCommas(std::string_view line, size_t (&commas)[kFields - 1]) {
  return byte_scan::FindFirst(line, ',', commas, kFields - 1) == kFields - 1;
}

// A line such as "[Fonts]" opens another section and ends the events.
bool IsSectionHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

bool IsDialogue(std::string_view line) {
  constexpr std::string_view kKind = "dialogue:";
  if (line.size() < kKind.size()) return false;
  // The eight letters compared at once: a byte ORed with 0x20 is a lower
  // case letter only when it is that letter in either case.
  uint64_t letters = 0;
  uint64_t want = 0;
  std::memcpy(&letters, line.data(), 8);
  std::memcpy(&want, kKind.data(), 8);
  if ((letters | 0x2020202020202020) == want) return line[8] == ':';
  for (size_t i = 0; i < kKind.size(); ++i) {
    char c = line[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kKind[i]) return false;
  }
  return true;
}

// Adds an event's text to the last cue's text with every "\\N" or "\\n"
// replaced by CR LF. A break takes the two bytes of its code, so the text is
// copied whole and the breaks are written over the copy: matches cannot
// overlap, since the letter after a backslash is never one.
[[gnu::always_inline]] inline void AppendEventText(CueList& cues, std::string_view text) {
  if (text.size() < 2) {
    cues.AppendToLastText(text);
    return;
  }
  cues.WriteText(text.size(), text, [&](char* out) {
    std::memcpy(out, text.data(), text.size());
    byte_scan::ForEach(text.substr(0, text.size() - 1), '\\', [&](size_t at) {
      if ((text[at + 1] | 0x20) == 'n') {
        out[at] = '\r';
        out[at + 1] = '\n';
      }
      return true;
    });
  });
}

}  // namespace

void LoadSubStation(SubtitleState& state, SubtitleHost& /*host*/, TextFile& file) {
  state.ClearCues();
  state.TimeBased = true;

  InPlaceTexts texts(file, state.Cues);
  while (!file.Eof()) {
    if (TrimLine(file.ReadLine()) == "[Events]") break;
  }

  while (!file.Eof()) {
    std::string_view line = TrimLine(file.ReadLine());
    if (IsSectionHeader(line)) break;
    if (!IsDialogue(line)) continue;
    int32_t start = 0;
    int32_t end = 0;
    std::string_view text;
    size_t commas[kFields - 1];
    if (FindCommas(line, commas)) {
      // The usual line: the nine commas found in one look.
      start = ParseClock(line.substr(commas[0] + 1, commas[1] - commas[0] - 1));
      end = ParseClock(line.substr(commas[1] + 1, commas[2] - commas[1] - 1));
      text = line.substr(commas[kFields - 2] + 1);
    } else {
      line = DropField(line);  // the kind with the marker or layer
      start = ParseClock(BeforeFirst(line, ','));
      line = DropField(line);
      end = ParseClock(BeforeFirst(line, ','));
      line = DropField(line);
      for (int i = 0; i < 6; ++i) line = DropField(line);  // style, name, three margins, effect
      text = line;
    }
    state.Cues.AppendCue(start, end);
    AppendEventText(state.Cues, text);
  }
}
