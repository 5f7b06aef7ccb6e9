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
  // The current line views the file's bytes: it is read to its end before
  // the text line after it, whose text may be written over it.
  std::string_view current;
  do {
    current = TrimLine(file.ReadLine());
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
      current = TrimLine(file.ReadLine());
    } while (current.empty() && !file.Eof());
  }
}
