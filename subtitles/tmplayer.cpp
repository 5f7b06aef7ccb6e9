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

// The line as files write it, "hh:mm:ss:" with two digits each before the
// text: true, its start and where its text begins, the same as the general
// reading gives; false for any other shape.
bool ReadUsualStart(std::string_view line, int32_t& start, size_t& textAt) {
  if (line.size() < 9) return false;
  const char* p = line.data();
  if (p[2] != ':' || p[5] != ':' || p[8] != ':') return false;
  if (!IsDigit09(p[0]) || !IsDigit09(p[1]) || !IsDigit09(p[3]) || !IsDigit09(p[4]) || !IsDigit09(p[6]) || !IsDigit09(p[7])) return false;
  start = ((TwoDigits(p) * 60 + TwoDigits(p + 3)) * 60 + TwoDigits(p + 6)) * 1000;
  textAt = 9;
  return true;
}

}  // namespace

void LoadTmPlayer(SubtitleState& state, SubtitleHost& /*host*/, TextFile& file) {
  state.ClearCues();
  state.TimeBased = true;

  CueList& cues = state.Cues;
  InPlaceTexts texts(file, cues);
  while (!file.Eof()) {
    std::string_view line = TrimLine(file.ReadLine());
    int32_t start = 0;
    std::string_view text;
    size_t textAt = 0;
    if (ReadUsualStart(line, start, textAt)) {
      text = line.substr(textAt);
    } else {
      const size_t p = ThirdColon(line);
      start = ParseClock(Copy(line, 1, static_cast<int64_t>(p) - 1));
      text = After(line, p);
    }
    if (!cues.empty()) cues.SetEndTime(cues.size() - 1, start);
    cues.AppendCue(start, 0);
    AppendReplacingChar(cues, text, '|');
  }
  if (!cues.empty()) cues.SetEndTime(cues.size() - 1, std::numeric_limits<int32_t>::max());
}
