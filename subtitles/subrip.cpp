#include "subrip.h"

#include "numeric.h"
#include "text_file.h"
#include "text_ops.h"
#include "trim.h"

namespace {

// One clock field: trimmed, digits only. False when it is not.
bool ClockField(std::string_view field, int64_t& value) {
  field = Trim(field);
  if (!IsNumber(field)) return false;
  value = StrToInt(field);
  return true;
}

}  // namespace

int32_t ParseSubRipClock(std::string_view text) {
  int64_t hours = 0;
  int64_t minutes = 0;
  int64_t seconds = 0;
  if (!ClockField(BeforeFirst(text, ':'), hours)) return -1;
  std::string_view rest = AfterFirst(text, ':');
  if (!ClockField(BeforeFirst(rest, ':'), minutes)) return -1;
  rest = AfterFirst(rest, ':');
  if (!ClockField(rest, seconds)) return -1;
  return ClampToInt32(hours * 3600 + minutes * 60 + seconds);
}

void LoadSubRip(SubtitleState& state, SubtitleHost& host, const std::string& name) {
  state.TimeBased = true;
  state.ClearCues();

  TextFile file(name);
  state.Cues.ReserveText(file.Size());
  CueList& cues = state.Cues;
  bool cueOpen = false;  // continuation lines go to the cue appended last
  while (!file.Eof()) {
    // Index search.
    while (!file.Eof()) {
      std::string_view line = Trim(file.ReadLine());
      if (line.empty()) continue;
      if (IsNumber(line)) break;
      if (cueOpen) {
        cues.AppendToLastText("\r\n");
        cues.AppendToLastText(line);
      }
    }
    cueOpen = false;

    // Timing search.
    bool timed = false;
    TTimeSpan cue;
    while (!file.Eof()) {
      std::string_view line = Trim(file.ReadLine());
      if (line.empty()) continue;
      const size_t arrow = Pos("-->", line);
      if (arrow == 0) break;
      std::string_view a = Trim(Copy(line, 1, static_cast<int64_t>(arrow) - 1));
      std::string_view b = Trim(After(line, arrow + 2));
      a = Trim(BeforeFirst(a, ','));
      b = Trim(BeforeFirst(b, ','));
      const int32_t start = ParseSubRipClock(a);
      const int32_t end = ParseSubRipClock(b);
      if (start == -1 || end == -1) {
        host.ShowMessage({"Subtitle file error", "Error", MessageIcon::Information, false});
        return;
      }
      cue.StartTime = start;
      cue.EndTime = end;
      timed = true;
      break;
    }
    if (!timed) continue;

    // Text search.
    while (!file.Eof()) {
      std::string_view line = Trim(file.ReadLine());
      if (line.empty()) continue;
      cue.Text = line;
      cues.Append(cue);
      cueOpen = true;
      break;
    }
  }
}
