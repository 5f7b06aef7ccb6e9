#include <gtest/gtest.h>

#include <string>

#include "microdvd.h"
#include "loader.h"
#include "markup.h"
#include "test_support.h"

namespace {

const std::string kLineError = "message Error|Subtitle file error\n";

TEST(MicroDvd, ReadsTheFileIntoCues) {
  const LoadCase cases[] = {
      {"{100}{200}Hello|World\r\n", "timebased 0\ncue 100 200 Hello\\r\\nWorld\n"},
      {"{100}{}Hello\r\n{300}{400}Bye\r\n", "timebased 0\ncue 100 300 Hello\ncue 300 400 Bye\n"},
      {"{100}Hello\r\n{50}{60}x\r\n{500}{}Last\r\n",
       "timebased 0\ncue 100 50 Hello\ncue 50 60 x\ncue 500 -1 Last\n"},
      {"{100}{200}{y:i}Hello", "timebased 0\ncue 100 200 {y:i}Hello\n"},
      {"{1}{2}a\r\n100}200}x\r\n", "timebased 0\ncue 1 2 a\ncue 100 200 x\n"},
      {"{1}{1}23.976\r\n", "timebased 0\ncue 1 1 23.976\n"},
      {"{1}{2}a|\r\n", "timebased 0\ncue 1 2 a\\r\\n\n"},
      // A text longer than its line: the texts move out of the file's bytes.
      {"{1}{}||||||||\r\n{2}{3}a|b\r\n",
       "timebased 0\ncue 1 2 \\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\\r\\n\ncue 2 3 a\\r\\nb\n"},
      {"{007}{012}x\r\n", "timebased 0\ncue 7 12 x\n"},
      {"\r\n   {1}{2} a b \t\r\n\r\n\r\n{3}{4}\r\n  \r\n", "timebased 0\ncue 1 2  a b\ncue 3 4 \n"},
      {"{1}{2}x}y{z\r\n{3}{4}{5}\r\n", "timebased 0\ncue 1 2 x}y{z\ncue 3 4 {5}\n"},
      {"{2147483647}{0}x\r\n", "timebased 0\ncue 2147483647 0 x\n"},
      // The first break is CR LF: a later lone LF stays in the text.
      {"{1}{2}a\r\n{3}{4}lone\nLF\r\n", "timebased 0\ncue 1 2 a\ncue 3 4 lone\\nLF\n"},
      // The first break is a lone LF: LF ends every line.
      {"{1}{2}lone\nLF\r\n", "message Error|Subtitle file error\ntimebased 0\ncue 1 2 lone\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
}

// A "/" at a display line's start makes that line italic: the cue holds the
// line's italic code in its place, which the displays draw.
TEST(MicroDvd, LeadingSlashBecomesTheLinesItalicCode) {
  const LoadCase cases[] = {
      {"{1}{2}/Hello\r\n", "timebased 0\ncue 1 2 {y:i}Hello\n"},
      {"{1}{2}/Hello|World|/Again\r\n", "timebased 0\ncue 1 2 {y:i}Hello\\r\\nWorld\\r\\n{y:i}Again\n"},
      // After the line's control codes; a second slash is text.
      {"{1}{2}{c:$0000FF}{Y:b}/x|//y\r\n", "timebased 0\ncue 1 2 {c:$0000FF}{Y:b}{y:i}x\\r\\n{y:i}/y\n"},
      // Only at the start: a slash inside the text, after a blank, after
      // a brace that is no code, or a lone one.
      {"{1}{2}and/or| /x|{5}/x|/\r\n", "timebased 0\ncue 1 2 and/or\\r\\n /x\\r\\n{5}/x\\r\\n{y:i}\n"},
      {"{1}{2}{y:i\r\n", "timebased 0\ncue 1 2 {y:i\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
  // Drawn italic, without the slash, the other line upright.
  std::string text;
  MicroDvdDisplayText("/Hello|World", text);
  const StyledText styled = ParseMarkup(text);
  ASSERT_EQ(styled.size(), 2u);
  ASSERT_EQ(styled[0].size(), 1u);
  EXPECT_EQ(styled[0][0].Text, "Hello");
  EXPECT_TRUE(styled[0][0].Style.Italic);
  ASSERT_EQ(styled[1].size(), 1u);
  EXPECT_EQ(styled[1][0].Text, "World");
  EXPECT_FALSE(styled[1][0].Style.Italic);
}

TEST(MicroDvd, MalformedLinesShowTheMessageAndKeepEarlierCues) {
  const LoadCase cases[] = {
      {"{1}{}a\r\n100}{200}x\r\n{5}{6}b\r\n", kLineError + "timebased 0\ncue 1 -1 a\n"},
      {"{1}{2}a\r\n{abc}{200}x\r\n", kLineError + "timebased 0\ncue 1 2 a\n"},
      {"{1}{2}a\r\n{ 100}{200}x\r\n", kLineError + "timebased 0\ncue 1 2 a\n"},
      {"{1}{2}a\r\n{100}{2x}x\r\n", kLineError + "timebased 0\ncue 1 2 a\n"},
      {"{1}{2}a\r\n{-1}{2}x\r\n", kLineError + "timebased 0\ncue 1 2 a\n"},
      {"{}{2}x\r\n", kLineError + "timebased 0\n"},
      {"{12\r\n", kLineError + "timebased 0\n"},
      {"{1}{2}a\r\nplain text\r\n", kLineError + "timebased 0\ncue 1 2 a\n"},
      {"{1}{2}a\r\n{2147483648}{2}x\r\n", "error '2147483648' is not a valid integer value\ntimebased 0\ncue 1 2 a\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
}

TEST(MicroDvd, MessageBoxSeesTheCuesReadSoFarAndRawLinesHoldTrimmedLines) {
  TempDir dir;
  SubtitleState state;
  RecordingHost host(&state);
  // Lines as files write them are made again from their cues; the others
  // (leading zeros, one pair of braces, a line that is no cue and every line
  // after it) are kept as they were.
  LoadSubtitle(state, host,
               dir.Write("a.sub", " {1}{2}a \r\n\r\n{3}{4}b|c|\r\n{07}{8}d\r\n{9}e|f\r\n{10}{}\r\nbad\r\n{5}{6}c"));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.CuesWhenShown[0], 5u);
  EXPECT_EQ(host.Messages[0].Icon, MessageIcon::Information);
  EXPECT_FALSE(host.Messages[0].OwnedByMainWindow);
  EXPECT_EQ(state.RawLines,
            (std::vector<std::string>{"{1}{2}a", "{3}{4}b|c|", "{07}{8}d", "{9}e|f", "{10}{}", "bad", "{5}{6}c"}));
}

TEST(MicroDvd, ParseFrameLineSplitsTheFields) {
  TTimeSpan cue;
  ASSERT_TRUE(ParseFrameLine("{100}Hello", cue));
  EXPECT_EQ(cue.StartTime, 100);
  EXPECT_EQ(cue.EndTime, -1);
  EXPECT_EQ(cue.Text, "Hello");
  ASSERT_TRUE(ParseFrameLine("{5}", cue));
  EXPECT_EQ(cue.EndTime, -1);
  EXPECT_EQ(cue.Text, "");
  EXPECT_FALSE(ParseFrameLine("", cue));
  EXPECT_FALSE(ParseFrameLine("{1", cue));
}

}  // namespace
