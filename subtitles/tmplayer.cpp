#include "tmplayer.h"

#include <limits>

#include "byte_scan.h"
#include "clock.h"
#include "cue_text.h"
#include "in_place_texts.h"
#include "text_file.h"
#include "text_ops.h"

namespace {

// 1-based position of the third colon; the length + 1 when there are fewer.
size_t ThirdColon(std::string_view s) {
  size_t colons[3];
  return byte_scan::FindFirst(s, ':', colons, 3) == 3 ? colons[2] + 1 : s.size() + 1;
}

}  // namespace

void LoadTmPlayer(SubtitleState& state, SubtitleHost& /*host*/, TextFile& file) {
  state.ClearCues();
  state.TimeBased = true;

  CueList& cues = state.Cues;
  InPlaceTexts texts(file, cues);
  while (!file.Eof()) {
    std::string_view line = TrimLine(file.ReadLine());
    const size_t p = ThirdColon(line);
    const int32_t start = ParseClock(Copy(line, 1, static_cast<int64_t>(p) - 1));
    if (!cues.empty()) cues.SetEndTime(cues.size() - 1, start);
    cues.AppendCue(start, 0);
    AppendReplacingChar(cues, After(line, p), '|');
  }
  if (!cues.empty()) cues.SetEndTime(cues.size() - 1, std::numeric_limits<int32_t>::max());
}
