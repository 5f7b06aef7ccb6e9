#include "microdvd.h"

#include <cstring>
#include <exception>
#include <string>

#include "byte_scan.h"
#include "cue_text.h"
#include "in_place_texts.h"

#include "numeric.h"
#include "text_file.h"
#include "text_ops.h"

namespace {

// The places of this many bars in a text are kept while it is read; a text
// with more is read again.
constexpr size_t kBarPlaces = 16;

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

// Reads 1 to 9 digits at line[at] up to a "}": their value, at moved to the
// "}", and whether they are written as such files write a number (no
// leading zero). False for anything else.
// Inline: called twice for every line, its constants then stay in registers.
[[gnu::always_inline]] inline bool ShortNumberUpToBrace(std::string_view line, size_t& at, int32_t& value, bool& usual) {
  const size_t from = at;
  if (line.size() - at >= 8) {
    // Eight bytes read at once: how many digits lead, and their value, with
    // no test for each.
    uint64_t x = 0;
    std::memcpy(&x, line.data() + at, 8);
    constexpr uint64_t kOnes = 0x0101010101010101;
    // Nonzero in the bytes that are no digit (below "0" or above "9"); the
    // carries of the addition only reach bytes after the first such byte.
    const uint64_t bad = ((x & (0xF0 * kOnes)) ^ (0x30 * kOnes)) | (((x + 0x06 * kOnes) & (0xF0 * kOnes)) ^ (0x30 * kOnes));
    const uint64_t badHigh = (bad | ((bad & (0x7F * kOnes)) + 0x7F * kOnes)) & (0x80 * kOnes);
    if (badHigh != 0) {
      const size_t digits = static_cast<size_t>(__builtin_ctzll(badHigh)) / 8;
      if (digits == 0 || line[at + digits] != '}') return false;
      // The digits moved to the top bytes, the bytes before them zeros.
      uint64_t v = (x - 0x30 * kOnes) << (8 * (8 - digits));
      v = v * 10 + (v >> 8);
      v = (((v & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32))) +
           (((v >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32)))) >>
          32;
      at += digits;
      usual = line[from] != '0' || digits == 1;
      value = static_cast<int32_t>(v);
      return true;
    }
  }
  int32_t v = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
    if (at - from == 9) return false;
    v = v * 10 + (line[at++] - '0');
  }
  if (at == from || at == line.size() || line[at] != '}') return false;
  usual = line[from] != '0' || at - from == 1;
  value = v;
  return true;
}

// The line as files write it, {start}{end}text or {start}{}text with short
// numbers: the same start, end and text ParseFrameLine gives, read without
// its searches; usual when "{start}{end}" is written again the same from the
// numbers. False for any other shape, which ParseFrameLine then reads.
[[gnu::always_inline]] inline bool ParseUsualFrameLine(std::string_view line, TTimeSpan& cue, bool& usual) {
  size_t at = 1;
  if (line.empty() || line[0] != '{' || !ShortNumberUpToBrace(line, at, cue.StartTime, usual)) return false;
  if (line.size() - at < 3 || line[at + 1] != '{') return false;
  at += 2;
  if (line[at] == '}') {
    cue.EndTime = -1;
  } else {
    bool endUsual = false;
    if (!ShortNumberUpToBrace(line, at, cue.EndTime, endUsual)) return false;
    usual = usual && endUsual;
  }
  cue.Text = line.substr(at + 1);
  return true;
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
  cue.StartTime = ToInt(t);

  std::string_view rest = After(line, close);
  t = BetweenBraces(rest, close);
  if (t.empty()) {
    cue.EndTime = -1;
  } else {
    if (!IsNumber(t)) return false;
    cue.EndTime = ToInt(t);
  }
  cue.Text = After(rest, close);
  return true;
}

void LoadMicroDvd(SubtitleState& state, SubtitleHost& host, TextFile& file) {
  state.TimeBased = false;
  state.RawLines.Start();
  state.ClearCues();
  CueList& cues = state.Cues;
  // One pass: every trimmed non-empty line goes to RawLines, and each is read
  // as a cue until the first that is not one; the lines after it are still
  // kept. An error of the integer conversion ends the load once every line
  // is kept, as when the lines were all read first.
  bool malformed = false;
  std::exception_ptr error;
  std::string italic;
  // Whether a cue's end was left empty: such an end is the next cue's start.
  bool openEnds = false;
  {
    // The lines made again from the cues read their texts where the load
    // leaves them, whichever way it ends.
    struct TextsForRawLines {
      SubtitleState& state;
      ~TextsForRawLines() { state.RawLines.SetCues(state.Cues); }
    } textsForRawLines{state};
    InPlaceTexts texts(file, cues);
    while (!file.Eof()) {
      const std::string_view line = TrimLine(file.ReadLine());
      if (line.empty()) continue;
      TTimeSpan cue;
      bool usual = false;
      if (!malformed && !ParseUsualFrameLine(line, cue, usual)) {
        usual = false;
        try {
          malformed = !ParseFrameLine(line, cue);
        } catch (...) {
          error = std::current_exception();
          malformed = true;
        }
      }
      if (malformed) {
        state.RawLines.AddLine(line);
        continue;
      }
      // The bars and whether there is a slash, in one look at the text.
      size_t bars[kBarPlaces];
      bool slash = false;
      const size_t barCount = byte_scan::FindNoting(cue.Text, '|', bars, kBarPlaces, '/', slash);
      const size_t textSize = cue.Text.size() + barCount;
      if (slash) {
        MicroDvdDisplayText(cue.Text, italic);
        if (italic.size() != textSize) {
          // A line made italic by its slash: its cue text is no longer the
          // line's with "|" replaced, so the line is kept whole.
          state.RawLines.AddLine(line);
          openEnds |= cue.EndTime == -1;
          cues.AppendCue(cue.StartTime, cue.EndTime);
          cues.AppendToLastText(italic);
          continue;
        }
      }
      // The line stays whole until its text is written over it. RawLines makes
      // it again from the cue's text, which must then be the line's text with
      // every "|" replaced by CR LF and nothing else; a cue text made in any
      // other way needs the line kept whole (AddLine).
      openEnds |= cue.EndTime == -1;
      cues.AppendCue(cue.StartTime, cue.EndTime);
      const size_t textOffset = static_cast<size_t>(cue.Text.data() - line.data());
      if (usual)
        state.RawLines.AddUsualCueLine(cues.size() - 1, cue.EndTime == -1);
      else if (!state.RawLines.AddCueLine(line, textOffset, cue.StartTime, cue.EndTime, cues.size() - 1))
        state.RawLines.AddLine(line);
      if (barCount <= kBarPlaces)
        AppendReplacingAt(cues, cue.Text, bars, barCount, 1);
      else
        AppendReplacingChar(cues, cue.Text, '|', textSize);
    }
  }
  state.RawLines.shrink_to_fit();
  if (error) std::rethrow_exception(error);
  if (malformed) {
    // Nothing of the load is touched after the box: the window stays
    // usable while it is shown.
    host.ShowMessage({"Subtitle file error", "Error", MessageIcon::Information, false});
    return;
  }
  if (!openEnds) return;
  for (size_t i = 0; i + 1 < cues.size(); ++i)
    if (cues.EndTime(i) == -1) cues.SetEndTime(i, cues.StartTime(i + 1));
}
