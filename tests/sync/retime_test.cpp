// A subtitle rewritten with a fitted timing: times moved in every layout,
// every other byte kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "errors.h"
#include "input_file.h"
#include "loader.h"
#include "retime.h"
#include "test_support.h"

// Each layout is retimed as text with one timing. Only the fields holding cue times change, and
// the expected output shows how each layout rounds.
TEST(Retime, EveryLayoutMovesItsTimesAndKeepsItsWriting) {
  // A new time is (t - offset) x factor, so -1500 adds 1.5 s and SubRip 00:00:01,234 becomes
  // 00:00:02,734. At 25 fps MicroDVD frames move by 1500 x 25 / 1000 = 37.5, written as 38, so 100
  // becomes 138.
  const Retiming later{-1500, 1.0, 25};  // shows 1.5 s later
  const struct {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"SubRip", "1\r\n00:00:01,234 --> 00:00:03,500\r\nHello 00:00:09,000\r\n",
       "1\r\n00:00:02,734 --> 00:00:05,000\r\nHello 00:00:09,000\r\n"},
      {"WebVTT", "WEBVTT\n\n00:59.000 --> 01:01.250 align:start\nHi\n", "WEBVTT\n\n01:00.500 --> 01:02.750 align:start\nHi\n"},
      {"SubStation", "[Script Info]\nDialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Text 0:00:01.00\n",
       "[Script Info]\nDialogue: 0,0:00:02.50,0:00:04.00,Default,,0,0,0,,Text 0:00:01.00\n"},
      {"SubViewer", "[INFORMATION]\n00:00:01.00,00:00:02.00\nText\n", "[INFORMATION]\n00:00:02.50,00:00:03.50\nText\n"},
      {"TMPlayer", "00:00:10:Hello\n", "00:00:12:Hello\n"},  // whole seconds: 11.5 rounds up
      {"MicroDVD", "{100}{150}Text {y:i}\n{0}{10}Start\n", "{138}{188}Text {y:i}\n{38}{48}Start\n"},
      {"unknown", "plain words\n00:00:01,000 --> 00:00:02,000\n", "plain words\n00:00:01,000 --> 00:00:02,000\n"},
  };
  // Times inside cue text, such as "Hello 00:00:09,000" or "Text 0:00:01.00", are not timing
  // fields and stay as they are. Text in an unknown layout comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(RetimeText(c.in, later), c.out) << c.name;
}

TEST(Retime, RateStretchesAndEarlyTimesStopAtZero) {
  const Retiming fit{1000, 25.0 / 24.0, 24};
  // With offset 1000 and factor 25/24, 500 would become (500 - 1000) x 25/24, which is below zero,
  // so it is held at 0. Meanwhile (25000 - 1000) x 25/24 = 25000.
  EXPECT_EQ(RetimeText("1\n00:00:00,500 --> 00:00:25,000\nX\n", fit), "1\n00:00:00,000 --> 00:00:25,000\nX\n");
}

namespace {

// A file's lines, each with its own end.
std::vector<std::string> LinesWithEnds(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < text.size();) {
    size_t next = text.find_first_of("\r\n", i);
    if (next == std::string_view::npos) next = text.size();
    // A CR followed by an LF ends one line together, so CR LF, a lone CR and a lone LF each close
    // a line and stay attached to it. A last line without an end keeps the rest of the text.
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    lines.emplace_back(text.substr(i, next - i));
    i = next;
  }
  return lines;
}

SubtitleState Loaded(const std::string& path, double rate) {
  SubtitleState state;
  // Both rates are set to rate. Each case loads its source and its rewritten file through here at
  // 25, so the two are read under the same rates.
  state.FrameRate = state.MovieFrameRate = rate;
  RecordingHost host(&state);
  LoadSubtitle(state, host, path);
  return state;
}

}  // namespace

// Every layout written with an offset and a speed, then read back through
// the loader: each cue at its new time (to the precision the layout
// writes), its text as it was, and every line but the timing lines byte
// for byte the same, with the same line ends.
TEST(Retime, WrittenThenReadBackGivesTheShiftedCuesAndKeepsEveryOtherByte) {
  const double speed = 24000.0 / 1001.0 / 25;  // a 23.976 subtitle on a 25 fps movie
  // With offset 2000 ms and speed 0.95904, a clock time of 5000 becomes (5000 - 2000) x 0.95904 =
  // 2877 ms.
  const Retiming timing{2000, speed, 25, speed};
  const struct {
    const char* name;
    std::string file;
    std::string content;
    int precisionMs;  // what the layout's clock keeps
    size_t timingLines;
  } cases[] = {
      {"SubRip, mark, CR LF", "a.srt",
       "\xEF\xBB\xBF" "1\r\n00:00:05,000 --> 00:00:07,500\r\n<i>Caf\xC3\xA9</i> at 10:30\r\n\r\n"
       "2\r\n01:39:58,123 --> 01:40:01,000\r\nLast\r\n",
       1, 2},
      {"WebVTT, LF, settings", "a.vtt",
       "WEBVTT\n\nNOTE kept\n\nintro\n00:05.000 --> 00:07.500 align:start\n<v Ann>Hi\n\n59:58.000 --> 59:59.999\nBye\n", 1, 2},
      {"SubStation", "a.ssa",
       "[Script Info]\nTitle: x\n\n[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
       "Dialogue: Marked=0,0:00:05.00,0:00:07.50,Default,,0,0,0,,{\\i1}One{\\i0}\nComment: 0,0:00:01.00,0:00:02.00,,x\n"
       "Dialogue: Marked=0,1:00:00.00,1:00:02.00,Default,,0,0,0,,Two, 0:00:01.00\n",
       10, 2},
      {"SubViewer", "a.sub",
       "[INFORMATION]\n[TITLE]x\n[END INFORMATION]\n00:00:05.00,00:00:07.50\nOne[br]two\n\n00:10:00.00,00:10:02.00\nThree\n", 10, 2},
      {"TMPlayer, CR LF", "a.txt", "00:00:05:One\r\n00:00:09:Two|lines\r\n", 1000, 2},
      {"MicroDVD", "b.sub", "{1}{1}23.976\n{125}{187}One|{y:i}two\n{1500}{1550}Three\n", 0, 2},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string source = dir.Write(c.file, c.content);
    const std::string target = dir.Path() + "/out-" + c.file;
    WriteRetimed(source, target, timing);
    const SubtitleState before = Loaded(source, 25), after = Loaded(target, 25);
    ASSERT_EQ(after.Cues.size(), before.Cues.size()) << c.name;
    ASSERT_GT(before.Cues.size(), 1u) << c.name;
    for (size_t i = 0; i < before.Cues.size(); ++i) {
      EXPECT_EQ(after.Cues.Text(i), before.Cues.Text(i)) << c.name << " cue " << i;
      // Frame-numbered: (f - offset x 25 / 1000) x speed; clock: (t - offset) x speed.
      const double shift = before.TimeBased ? timing.OffsetMs : timing.OffsetMs * 25 / 1000.0;
      // The tolerance is half the layout's step plus half a unit of rounding: 5.5 ms for
      // SubStation, 500.5 for TMPlayer, and half a frame for MicroDVD. For example, MicroDVD frame
      // 125 moves to (125 - 50) x 0.95904, about 72.
      const double tolerance = c.precisionMs / 2.0 + 0.5;
      if (before.Cues.StartTime(i) != 1 || before.TimeBased) {  // MicroDVD's rate line stays
        EXPECT_NEAR(after.Cues.StartTime(i), std::max(0.0, (before.Cues.StartTime(i) - shift) * speed), tolerance)
            << c.name << " cue " << i;
      }
    }
    const std::string written = ReadWholeFile(target);
    // Lines are compared pairwise, so the rewrite must keep the same number of lines, and each
    // changed line must still end with the same last byte.
    const auto in = LinesWithEnds(c.content), out = LinesWithEnds(written);
    ASSERT_EQ(out.size(), in.size()) << c.name;
    size_t changed = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      if (in[i] == out[i]) continue;
      ++changed;
      EXPECT_EQ(in[i].back(), out[i].back()) << c.name << " line " << i;  // its own line end
    }
    // The MicroDVD rate line and the SubStation Comment line keep their times, so every case
    // changes only its two timing lines.
    EXPECT_EQ(changed, c.timingLines) << c.name;
  }
}

// A UTF-16 file in either byte order, with its mark, is moved 1 s later. It must come back in that
// same byte order, with its mark and its non-ASCII text intact.
TEST(Retime, Utf16IsWrittenBackInItsOwnByteOrderWithItsMark) {
  for (const bool little : {true, false}) {
    TempDir dir;
    const std::u16string text = u"1\r\n00:00:05,000 --> 00:00:06,000\r\n\u00c9t\u00e9 \u4e2d\r\n";
    const std::string bytes = little ? Utf16LeWithMark(text) : Utf16BeWithMark(text);
    const std::string source = dir.Write("u.srt", bytes);
    WriteRetimed(source, dir.Path() + "/v.srt", {-1000, 1.0, 25});
    const std::u16string expected = u"1\r\n00:00:06,000 --> 00:00:07,000\r\n\u00c9t\u00e9 \u4e2d\r\n";
    EXPECT_EQ(ReadWholeFile(dir.Path() + "/v.srt"), little ? Utf16LeWithMark(expected) : Utf16BeWithMark(expected));
  }
}

TEST(Retime, AnIdxMovesItsTimestampsUnderItsDelayAndLinksItsPictures) {
  const std::string idx =
      "# VobSub index file, v7 (do not modify this line!)\r\nsize: 720x576\r\n\r\nid: en, index: 0\r\n"
      "timestamp: 00:00:05:000, filepos: 000000000\r\ndelay: 00:00:01:000\r\n"
      "timestamp: 00:10:00:000, filepos: 000000800\r\nid: fr, index: 1\r\ndelay: -00:00:00:500\r\n"
      "timestamp: 01:00:00:000, filepos: 000001000\r\n";
  // The first stamp comes before any delay line: (5000 - 2000) x 25/24 = 3125. The second is shown
  // at 601000, and (601000 - 2000) x 25/24 rounds to 623958, less 1000 gives 622958. The third,
  // under -500, is shown at 3599500, which gives 3747396, plus 500 gives 3747896.
  const Retiming timing{2000, 25.0 / 24.0, 25};
  // Shown at timestamp + delay; moved: (t - 2000) x 25/24, written less the delay.
  const std::string expected =
      "# VobSub index file, v7 (do not modify this line!)\r\nsize: 720x576\r\n\r\nid: en, index: 0\r\n"
      "timestamp: 00:00:03:125, filepos: 000000000\r\ndelay: 00:00:01:000\r\n"
      "timestamp: 00:10:22:958, filepos: 000000800\r\nid: fr, index: 1\r\ndelay: -00:00:00:500\r\n"
      "timestamp: 01:02:27:896, filepos: 000001000\r\n";
  EXPECT_EQ(RetimeIdxText(idx, timing), expected);

  TempDir dir;
  const std::string source = dir.Write("film.idx", idx);
  const std::string pictures = dir.Write("film.sub", std::string(4096, '\xBA'));
  // Writes fixed.idx, plus a fixed.sub beside it that must be the same file as the pictures, with
  // its 4096 bytes unchanged.
  WriteRetimedSet(source, pictures, dir.Path() + "/fixed.idx", timing);
  EXPECT_EQ(ReadWholeFile(dir.Path() + "/fixed.idx"), expected);
  EXPECT_EQ(ReadWholeFile(dir.Path() + "/fixed.sub"), std::string(4096, '\xBA'));
  EXPECT_TRUE(std::filesystem::equivalent(pictures, dir.Path() + "/fixed.sub"));  // a link, not a copy
  // Saved over itself: the pictures stay as they are.
  WriteRetimedSet(source, pictures, source, timing);
  // The result is the original text retimed once, not twice.
  EXPECT_EQ(ReadWholeFile(source), expected);
  EXPECT_EQ(ReadWholeFile(pictures), std::string(4096, '\xBA'));
}

TEST(Retime, AFileThatCannotBeReadOrWrittenSaysSoAndLeavesTheTargetAlone) {
  TempDir dir;
  const std::string target = dir.Write("keep.srt", "kept");
  // A missing source and a target in a missing folder both throw RuntimeError, and afterwards
  // keep.srt still holds "kept".
  EXPECT_THROW(WriteRetimed(dir.Path() + "/missing.srt", target, {}), RuntimeError);
  EXPECT_THROW(WriteRetimed(target, dir.Path() + "/no/such/folder/x.srt", {}), RuntimeError);
  EXPECT_EQ(ReadWholeFile(target), "kept");
}
