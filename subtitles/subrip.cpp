#include "subrip.h"

#include "clock.h"
#include "in_place_texts.h"
#include "numeric.h"
#include "text_file.h"
#include "text_ops.h"

namespace {

// One clock field: trimmed, digits only. False when it is not.
bool ClockField(std::string_view field, int64_t& value) {
  field = TrimLine(field);
  if (!IsNumber(field)) return false;
  value = ToInt(field);
  return true;
}

// The file's non-empty lines, trimmed. A line stays valid until the next call.
class NonEmptyLines {
 public:
  explicit NonEmptyLines(TextFile& file) : file_(file) {}
  // False at the end of the file.
  bool Next(std::string_view& line) {
    while (!file_.Eof()) {
      line = TrimLine(file_.ReadLine());
      if (!line.empty()) return true;
    }
    return false;
  }

 private:
  TextFile& file_;
};

// The cue list as the reader fills it: the cue appended last is open, and
// text lines go to it until the next block; before the first block there is
// no open cue and text lines are dropped.
class BlockWriter {
 public:
  explicit BlockWriter(CueList& cues) : cues_(cues) {}
  bool CueOpen() const { return open_; }
  void StartCue(int32_t start, int32_t end) {
    cues_.AppendCue(start, end);
    open_ = true;
    hasText_ = false;
  }
  void AddText(std::string_view line) {
    if (!open_) return;
    if (hasText_) cues_.AppendToLastText("\r\n");
    cues_.AppendToLastText(line);
    hasText_ = true;
  }

 private:
  CueList& cues_;
  bool open_ = false;
  bool hasText_ = false;
};

}  // namespace

namespace {

// The clock as files write it, hh:mm:ss,fff followed by anything: true and
// its milliseconds, the same as the general reading gives; false for any
// other shape.
bool ReadUsualClock(std::string_view t, int32_t& ms) {
  if (t.size() < 12) return false;
  const char* p = t.data();
  if (p[2] != ':' || p[5] != ':' || (p[8] != ',' && p[8] != '.')) return false;
  for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
    if (!IsDigit09(p[i])) return false;
  ms = ((TwoDigits(p) * 60 + TwoDigits(p + 3)) * 60 + TwoDigits(p + 6)) * 1000 + (p[9] - '0') * 100 + TwoDigits(p + 10);
  return true;
}

}  // namespace

int32_t ParseSubRipClock(std::string_view text) {
  int32_t usual = 0;
  if (ReadUsualClock(text, usual)) return usual;
  int64_t hours = 0;
  int64_t minutes = 0;
  int64_t seconds = 0;
  if (!ClockField(BeforeFirst(text, ':'), hours)) return -1;
  std::string_view rest = AfterFirst(text, ':');
  if (!ClockField(BeforeFirst(rest, ':'), minutes)) return -1;
  rest = AfterFirst(rest, ':');
  const size_t separator = SecondsEnd(rest);
  if (separator == std::string_view::npos) return -1;
  if (!ClockField(rest.substr(0, separator), seconds)) return -1;
  const int64_t ms = FractionMilliseconds(TrimLine(rest.substr(separator + 1)));
  return ClampToInt32(hours * 3600000 + minutes * 60000 + seconds * 1000 + ms);
}

void LoadSubRip(SubtitleState& state, SubtitleHost& host, TextFile& file) {
  state.TimeBased = true;
  state.ClearCues();

  InPlaceTexts texts(file, state.Cues);
  NonEmptyLines lines(file);
  BlockWriter blocks(state.Cues);
  // A line of digits is kept here while the line after it is read: that line
  // decides whether it is an index or text, and reading it reuses the view.
  std::string digits;
  std::string_view line;
  bool more = lines.Next(line);
  while (more) {
    bool indexed = false;
    size_t arrow = 0;  // 1-based position of "-->", 0 when the line is no timing line
    if (IsNumber(line)) {
      digits.assign(line);
      more = lines.Next(line);
      if (more) arrow = Pos("-->", line);
      if (arrow == 0) {
        // The line after the digits is read next: the text may not cover it.
        file.HoldLastLine();
        blocks.AddText(digits);
        continue;
      }
      indexed = true;
    } else {
      arrow = Pos("-->", line);
    }
    if (arrow != 0) {
      const int32_t start = ParseSubRipClock(TrimLine(Copy(line, 1, static_cast<int64_t>(arrow) - 1)));
      const int32_t end = ParseSubRipClock(TrimLine(After(line, arrow + 2)));
      if (start != -1 && end != -1) {
        blocks.StartCue(start, end);
      } else if (!indexed && blocks.CueOpen()) {
        // An arrow in the text of a cue, such as "A --> B", with no clocks.
        blocks.AddText(line);
      } else {
        texts.Finish();
        host.ShowMessage({"Subtitle file error", "Error", MessageIcon::Information, false});
        return;
      }
    } else {
      blocks.AddText(line);
    }
    more = lines.Next(line);
  }
}
