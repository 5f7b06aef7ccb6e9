#include "subviewer.h"

#include "clock.h"
#include "cue_text.h"
#include "in_place_texts.h"
#include "text_file.h"
#include "text_ops.h"

namespace {

bool BeginsWithDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

}  // namespace

void LoadSubViewer(SubtitleState& state, SubtitleHost& host, TextFile& file) {
  // The current line is kept as a copy: reading the text line below reuses
  // the reader's buffer.
  std::string current;
  do {
    current.assign(TrimLine(file.ReadLine()));
  } while (!BeginsWithDigit(current) && !file.Eof());

  state.ClearCues();
  state.TimeBased = true;
  InPlaceTexts texts(file, state.Cues);

  while (!file.Eof()) {
    if (Pos(',', current) == 0) {
      texts.Finish();
      host.ShowMessage({"Subtitle File Error", "Error", MessageIcon::Error, true});
      return;
    }
    const int32_t start = ParseClock(BeforeFirst(current, ','));
    const int32_t end = ParseClock(AfterFirst(current, ','));
    state.Cues.AppendCue(start, end);
    AppendReplacingIgnoreCase(state.Cues, TrimLine(file.ReadLine()), "[br]");
    do {
      current.assign(TrimLine(file.ReadLine()));
    } while (current.empty() && !file.Eof());
  }
}
