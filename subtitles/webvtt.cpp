#include "webvtt.h"

#include "cue_text.h"
#include "in_place_texts.h"
#include "text_file.h"
#include "text_ops.h"
#include "webvtt_time.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }

size_t SkipBlanks(std::string_view s, size_t at) {
  while (at < s.size() && IsBlank(s[at])) ++at;
  return at;
}

bool HasArrow(std::string_view line) { return line.find("-->") != std::string_view::npos; }

// The file's trimmed lines, one of which can be handed back to be read again.
class Lines {
 public:
  explicit Lines(TextFile& file) : file_(file) {}

  // The next line; false at the end of the file.
  bool Next(std::string_view& line) {
    if (held_) {
      held_ = false;
      line = heldLine_;
      return true;
    }
    if (file_.Eof()) return false;
    line = TrimLine(file_.ReadLine());
    return true;
  }
  // line (the one Next gave last) comes again from the next Next.
  void PutBack(std::string_view line) {
    heldLine_ = line;
    held_ = true;
  }
  // Steps over the rest of a block: up to a blank line, or up to a line
  // holding "-->", which is left for the next block.
  void SkipBlock() {
    std::string_view line;
    while (Next(line) && !line.empty()) {
      if (HasArrow(line)) {
        PutBack(line);
        return;
      }
    }
  }

 private:
  TextFile& file_;
  std::string_view heldLine_;  // stays valid: the file reads nothing while it is held
  bool held_ = false;
};

// Reads the cue text lines after a timing line into the cue appended last.
void ReadCueText(Lines& lines, CueList& cues) {
  std::string_view line;
  bool first = true;
  while (lines.Next(line) && !line.empty()) {
    if (HasArrow(line)) {
      lines.PutBack(line);
      return;
    }
    if (first)
      cues.AppendToLastText(line);
    else
      AppendBreakAndLine(cues, line);
    first = false;
  }
}

}  // namespace

bool IsWebVttHeader(std::string_view line) {
  if (!line.starts_with("WEBVTT")) return false;
  return line.size() == 6 || line[6] == ' ' || line[6] == '\t';
}

bool ParseWebVttTiming(std::string_view line, int32_t& start, int32_t& end) {
  size_t at = SkipBlanks(line, 0);
  size_t used = ReadWebVttTimestamp(line.substr(at), start);
  if (used == 0) return false;
  at = SkipBlanks(line, at + used);
  if (line.substr(at, 3) != "-->") return false;
  at = SkipBlanks(line, at + 3);
  return ReadWebVttTimestamp(line.substr(at), end) != 0;
}

void LoadWebVtt(SubtitleState& state, SubtitleHost& /*host*/, TextFile& file) {
  state.TimeBased = true;
  state.ClearCues();

  CueList& cues = state.Cues;
  InPlaceTexts texts(file, cues);
  Lines lines(file);
  std::string_view line;

  // The header line (detection has read it) and the header block.
  while (lines.Next(line) && line.empty()) {
  }
  lines.SkipBlock();

  while (true) {
    bool more;
    while ((more = lines.Next(line)) && line.empty()) {
    }
    if (!more) break;
    if (!HasArrow(line)) {
      // An identifier, or the first line of a block that is no cue.
      if (!lines.Next(line) || line.empty()) continue;
      if (!HasArrow(line)) {
        lines.SkipBlock();
        continue;
      }
    }
    TTimeSpan cue;
    if (!ParseWebVttTiming(line, cue.StartTime, cue.EndTime)) {
      lines.SkipBlock();
      continue;
    }
    cues.Append(cue);
    ReadCueText(lines, cues);
  }
}
