#include "subrip.h"

#include <cstdint>

#include "clock.h"
#include "cue_text.h"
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
    if (hasText_)
      AppendBreakAndLine(cues_, line);
    else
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
  int32_t pairs[3];
  if (!ReadDigitPairs(p, 0x00003A00003A0000, 0, pairs)) return false;
  if (p[8] != ',' && p[8] != '.') return false;
  if (!IsDigit09(p[9]) || !IsDigit09(p[10]) || !IsDigit09(p[11])) return false;
  ms = ((pairs[0] * 60 + pairs[1]) * 60 + pairs[2]) * 1000 + (p[9] - '0') * 100 + TwoDigits(p + 10);
  return true;
}

// The timing line as files write it, "hh:mm:ss,fff --> ...": true, with
// its arrow's 1-based position and its start, the same as the search for
// the arrow and the general reading of the clock before it give; false for
// any other line. The twelve bytes of such a clock hold no "-", so the
// arrow after its blank is the line's first.
bool ReadUsualTimingLine(std::string_view line, size_t& arrow, int32_t& start) {
  if (line.size() < 16 || line[12] != ' ' || line[13] != '-' || line[14] != '-' || line[15] != '>') return false;
  if (!ReadUsualClock(line.substr(0, 12), start)) return false;
  arrow = 14;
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
  // A line of digits that turns out to be text is copied here before it is
  // added: the text may be written over the line it comes from.
  std::string digits;
  std::string_view line;
  // The start read with the arrow from a usual timing line.
  bool usualStart = false;
  int32_t start = 0;
  const auto findArrow = [&](std::string_view timing) {
    size_t arrow = 0;
    usualStart = ReadUsualTimingLine(timing, arrow, start);
    return usualStart ? arrow : Pos("-->", timing);
  };
  bool more = lines.Next(line);
  while (more) {
    bool indexed = false;
    size_t arrow = 0;  // 1-based position of "-->", 0 when the line is no timing line
    if (IsNumber(line)) {
      // Reading the next line writes nothing: the digits stay where they are.
      const std::string_view index = line;
      more = lines.Next(line);
      if (more) arrow = findArrow(line);
      if (arrow == 0) {
        // The line after the digits is read next: the text may not cover it.
        file.HoldLastLine();
        digits.assign(index);
        blocks.AddText(digits);
        continue;
      }
      indexed = true;
    } else {
      arrow = findArrow(line);
    }
    if (arrow != 0) {
      if (!usualStart) start = ParseSubRipClock(TrimLine(Copy(line, 1, static_cast<int64_t>(arrow) - 1)));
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
