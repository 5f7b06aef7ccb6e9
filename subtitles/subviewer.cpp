#include "subviewer.h"

#include "clock.h"
#include "text_file.h"
#include "text_ops.h"
#include "trim.h"

namespace {

bool BeginsWithDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

}  // namespace

void LoadSubViewer(SubtitleState& state, SubtitleHost& host, const std::string& name) {
  TextFile file(name);
  // The current line is kept as a copy: reading the text line below reuses
  // the reader's buffer.
  std::string current;
  do {
    current.assign(Trim(file.ReadLine()));
  } while (!BeginsWithDigit(current) && !file.Eof());

  state.ClearCues();
  state.TimeBased = true;
  state.Cues.ReserveText(file.Size());

  std::string text;
  while (!file.Eof()) {
    if (Pos(',', current) == 0) {
      host.ShowMessage({"Subtitle File Error", "Error", MessageIcon::Error, true});
      return;
    }
    TTimeSpan cue;
    cue.StartTime = ParseClock(BeforeFirst(current, ','));
    cue.EndTime = ParseClock(AfterFirst(current, ','));
    ReplaceByLineBreakIgnoreCase(Trim(file.ReadLine()), "[br]", text);
    cue.Text = text;
    state.Cues.Append(cue);
    do {
      current.assign(Trim(file.ReadLine()));
    } while (current.empty() && !file.Eof());
  }
}
