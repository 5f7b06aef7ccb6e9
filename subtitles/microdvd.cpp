#include "microdvd.h"

#include "numeric.h"
#include "text_file.h"
#include "text_ops.h"
#include "trim.h"

void ReadLines(SubtitleState& state, const std::string& name) {
  state.RawLines.clear();
  TextFile file(name);
  while (!file.Eof()) {
    std::string_view line = Trim(file.ReadLine());
    if (!line.empty()) state.RawLines.emplace_back(line);
  }
}

namespace {

// The text between the first "{" and the first "}" (before the first "}"
// when there is no "{"), and the position of that "}".
std::string_view BetweenBraces(std::string_view s, size_t& close) {
  const size_t open = Pos('{', s);
  close = Pos('}', s);
  return Copy(s, static_cast<int64_t>(open) + 1, static_cast<int64_t>(close) - static_cast<int64_t>(open) - 1);
}

// Length of the MicroDVD control codes ("{y:i}", "{c:$0000FF}", ...) at the
// start of a display line.
size_t LeadingControlCodes(std::string_view line) {
  constexpr std::string_view kCodeLetters = "yYcCfFsSpPhHoO";
  size_t at = 0;
  while (line.size() - at >= 4 && line[at] == '{' && line[at + 2] == ':' &&
         kCodeLetters.find(line[at + 1]) != std::string_view::npos) {
    const size_t close = line.find('}', at);
    if (close == std::string_view::npos) break;
    at = close + 1;
  }
  return at;
}

}  // namespace

void MicroDvdDisplayText(std::string_view text, std::string& out) {
  out.clear();
  for (;;) {
    const size_t bar = text.find('|');
    const std::string_view line = text.substr(0, bar);
    const size_t codes = LeadingControlCodes(line);
    if (codes < line.size() && line[codes] == '/') {
      // A slash before the text makes the line italic: the line's italic
      // code, which the displays draw, stands in its place.
      out.append(line.substr(0, codes));
      out.append("{y:i}");
      out.append(line.substr(codes + 1));
    } else {
      out.append(line);
    }
    if (bar == std::string_view::npos) break;
    out.append("\r\n", 2);
    text.remove_prefix(bar + 1);
  }
}

bool ParseFrameLine(std::string_view line, TTimeSpan& cue) {
  size_t close = 0;
  std::string_view t = BetweenBraces(line, close);
  if (!IsNumber(t)) return false;
  cue.StartTime = StrToInt(t);

  std::string_view rest = After(line, close);
  t = BetweenBraces(rest, close);
  if (t.empty()) {
    cue.EndTime = -1;
  } else {
    if (!IsNumber(t)) return false;
    cue.EndTime = StrToInt(t);
  }
  cue.Text = After(rest, close);
  return true;
}

void LoadMicroDvd(SubtitleState& state, SubtitleHost& host, const std::string& name) {
  state.TimeBased = false;
  ReadLines(state, name);
  state.ClearCues();

  size_t lineBytes = 0;
  for (const std::string& line : state.RawLines) lineBytes += line.size();
  state.Cues.ReserveText(lineBytes);
  std::string text;
  for (const std::string& line : state.RawLines) {
    TTimeSpan cue;
    if (!ParseFrameLine(line, cue)) {
      // Nothing of the load is touched after the box: the window stays
      // usable while it is shown.
      host.ShowMessage({"Subtitle file error", "Error", MessageIcon::Information, false});
      return;
    }
    MicroDvdDisplayText(cue.Text, text);
    cue.Text = text;
    state.Cues.Append(cue);
  }

  CueList& cues = state.Cues;
  for (size_t i = 0; i + 1 < cues.size(); ++i)
    if (cues.EndTime(i) == -1) cues.SetEndTime(i, cues.StartTime(i + 1));
}
