#include "substation.h"

#include "clock.h"
#include "cue_text.h"
#include "in_place_texts.h"
#include "text_file.h"
#include "text_ops.h"
#include "trim.h"

namespace {

// The text with everything up to and including its first comma removed
// (unchanged when it has none).
std::string_view DropField(std::string_view s) { return After(s, Pos(',', s)); }

// A line such as "[Fonts]" opens another section and ends the events.
bool IsSectionHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

bool IsDialogue(std::string_view line) {
  constexpr std::string_view kKind = "dialogue:";
  if (line.size() < kKind.size()) return false;
  for (size_t i = 0; i < kKind.size(); ++i) {
    char c = line[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kKind[i]) return false;
  }
  return true;
}

}  // namespace

void LoadSubStation(SubtitleState& state, SubtitleHost& /*host*/, TextFile& file) {
  state.ClearCues();
  state.TimeBased = true;

  InPlaceTexts texts(file, state.Cues);
  while (!file.Eof()) {
    if (Trim(file.ReadLine()) == "[Events]") break;
  }

  while (!file.Eof()) {
    std::string_view line = Trim(file.ReadLine());
    if (IsSectionHeader(line)) break;
    if (!IsDialogue(line)) continue;
    line = DropField(line);  // the kind with the marker or layer
    const int32_t start = ParseClock(BeforeFirst(line, ','));
    line = DropField(line);
    const int32_t end = ParseClock(BeforeFirst(line, ','));
    line = DropField(line);
    for (int i = 0; i < 6; ++i) line = DropField(line);  // style, name, three margins, effect
    state.Cues.AppendCue(start, end);
    AppendReplacingIgnoreCase(state.Cues, line, "\\n");
  }
}
