#include "substation.h"

#include "clock.h"
#include "text_file.h"
#include "text_ops.h"
#include "trim.h"

namespace {

// The text with everything up to and including its first comma removed
// (unchanged when it has none).
std::string_view DropField(std::string_view s) { return After(s, Pos(',', s)); }

}  // namespace

void LoadSubStation(SubtitleState& state, SubtitleHost& /*host*/, const std::string& name) {
  state.ClearCues();
  state.TimeBased = true;

  TextFile file(name);
  state.Cues.ReserveText(file.Size());
  while (!file.Eof()) {
    if (Trim(file.ReadLine()) == "[Events]") break;
  }
  file.ReadLine();  // the format line

  std::string text;
  while (!file.Eof()) {
    std::string_view line = Trim(file.ReadLine());
    if (line.empty()) continue;
    TTimeSpan cue;
    line = DropField(line);
    cue.StartTime = ParseClock(BeforeFirst(line, ','));
    line = DropField(line);
    cue.EndTime = ParseClock(BeforeFirst(line, ','));
    line = DropField(line);
    for (int i = 0; i < 6; ++i) line = DropField(line);
    ReplaceByLineBreakIgnoreCase(line, "\\n", text);
    cue.Text = text;
    state.Cues.Append(cue);
  }
}
