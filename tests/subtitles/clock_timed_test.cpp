/*
 * Checks how clock-timed text becomes cues: ParseClock on its own, then whole files in three
 * layouts run through LoadAndDump. Each dump lists any error or message, the unit and each cue,
 * and must match exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "clock_timed.h"
#include "errors.h"
#include "loader.h"
#include "test_support.h"

namespace {

struct LoadCase {
  std::string content;
  std::string dump;
};

// On a mismatch the escaped input is printed, so CR and other control bytes stay visible.
void ExpectLoads(const LoadCase* begin, const LoadCase* end) {
  for (const LoadCase* c = begin; c != end; ++c) EXPECT_EQ(LoadAndDump(c->content), c->dump) << EscapeForDump(c->content);
}

TEST(ParseClock, ConvertsEachFieldAsAnInteger) {
  // Each field is a plain integer, and everything from the dot on is dropped, so 1.99 gives 1.
  // 596523:14:07 is 596523 × 3600 + 14 × 60 + 7 = 2147483647, and larger hours stay at the int32
  // bound of their sign.
  const struct {
    std::string text;
    int32_t seconds;
  } cases[] = {{"0:00:01.50", 1},   {" 0:00:01.50", 1}, {"0:00:01.99", 1}, {"-1:00:00", -3600},
               {"01:02:03", 3723},  {"1:2:3.x", 3723},  {"0:0:5.", 5},     {"$A:0:0", 36000},
               {"596523:14:07", 2147483647},          {"2147483647:0:0", 2147483647},
               {"-2147483648:0:0", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(ParseClock(c.text), c.seconds) << c.text;
  // The message quotes the failing field, or '' when a field is missing. The seconds field ends
  // only at a dot, so '05=Hi', ' 1 ' and '1:2' fail whole.
  const struct {
    std::string text;
    std::string bad;
  } errors[] = {{"00:01", ""}, {"5", ""}, {"", ""}, {"a:0:0", "a"}, {"0:0:05=Hi", "05=Hi"},
                {"0:0: 1 .5", " 1 "}, {"0:0:1,5", "1,5"}, {"0:0:1:2", "1:2"}};
  for (const auto& c : errors) {
    try {
      ParseClock(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + c.bad + "' is not a valid integer value") << c.text;
    }
  }
}

TEST(ScriptEvents, ReadsEventLines) {
  const std::string head = "[Script Info]\r\nTitle: x\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, "
                           "MarginL, MarginR, MarginV, Effect, Text\r\n";
  // \N and \n both become CR LF, and commas past the last field stay in the text. Comment lines
  // give cues too, and a line with only the times fails on '' without adding a cue.
  const LoadCase cases[] = {
      {head + "Dialogue: Marked=0,0:00:01.50,0:00:04.00,Default,NTP,0000,0000,0000,!Effect,Hello\\NWorld\r\n",
       "timebased 1\ncue 1 4 Hello\\r\\nWorld\n"},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Hi, there\\nyou\r\n\r\n"
              "Comment: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,note\r\n",
       "timebased 1\ncue 1 2 Hi, there\\r\\nyou\ncue 3 4 note\n"},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,only eight\r\n", "timebased 1\ncue 1 2 only eight\n"},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00\r\n", "error '' is not a valid integer value\ntimebased 1\n"},
      {"[Script Info]\r\nno events\r\n", "timebased 1\n"},
      {"[Script Info]\r\n[Events]", "timebased 1\n"},
      {"[Script Info]\r\n[events]\r\nFormat\r\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,x\r\n", "timebased 1\n"},
      {"[Script Info]\r\n[Events]\r\n\r\nFormat: Layer, Start\r\n",
       "error '' is not a valid integer value\ntimebased 1\n"},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A\r\n\r\n[Fonts]\r\n",
       "error '' is not a valid integer value\ntimebased 1\ncue 1 2 A\n"},
      {head + "Dialogue: 0,0:00:01.00,0:0x:02.00,D,,0,0,0,,A\r\n",
       "error '0x' is not a valid integer value\ntimebased 1\n"},
  };
  // Lines after [Events] that are no events, such as '[Fonts]', fail on '' but keep the cues read
  // before them. A lowercase header finds no events at all.
  ExpectLoads(std::begin(cases), std::end(cases));
}

TEST(SubViewer, ReadsTimingAndTextLines) {
  const std::string head = "[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n\r\n";
  // [BR] in either case becomes CR LF. An empty text line gives an empty cue, and a timing line at
  // the end gives none. A second text line brings the 'Subtitle File Error' box, or the '' error
  // when it holds a comma.
  const LoadCase cases[] = {
      {head + "00:00:01.00,00:00:04.00\r\nHello[BR]World\r\n\r\n00:00:05.00,00:00:06.00\r\nBye[br]\r\n",
       "timebased 1\ncue 1 4 Hello\\r\\nWorld\ncue 5 6 Bye\\r\\n\n"},
      {head + "00:00:01.00,00:00:04.00\r\n\r\n00:00:05.00,00:00:06.00\r\nx\r\n",
       "timebased 1\ncue 1 4 \ncue 5 6 x\n"},
      {head + "00:00:01.00,00:00:04.00\r\nA\r\n\r\n00:00:05.00,00:00:06.00",
       "timebased 1\ncue 1 4 A\n"},
      {head + "00:00:01.00,00:00:04.00\r\nA\r\nsecond line\r\n00:00:05.00,00:00:06.00\r\nB\r\n",
       "message Error|Subtitle File Error\ntimebased 1\ncue 1 4 A\n"},
      {head + "00:00:01.00,00:00:04.00\r\nA\r\nsecond, line\r\n\r\n",
       "error '' is not a valid integer value\ntimebased 1\ncue 1 4 A\n"},
      {"[INFORMATION]\r\n2 header\r\n00:00:01.00,00:00:02.00\r\nA\r\n",
       "message Error|Subtitle File Error\ntimebased 1\n"},
      {"[INFORMATION]\r\nno timing at all\r\n", "timebased 1\n"},
      {"[INFORMATION]\r\n00:00:01.00,00:00:02.00", "timebased 1\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));

  // The box is owned by the main window and carries the error icon.
  TempDir dir;
  SubtitleState state;
  RecordingHost host;
  // '1 x' after the header brings the box, as '2 header' does above.
  LoadSubtitle(state, host, dir.Write("a.sub", "[INFORMATION]\r\n1 x\r\nA\r\n"));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MessageIcon::Error);
  EXPECT_TRUE(host.Messages[0].OwnedByMainWindow);
}

TEST(LineTimed, EveryLineIsACueUntilTheNext) {
  // Each start ends the previous cue, with no sorting, and the last cue ends at 2147483647. A
  // blank last line fails on '' after b's end was already set to 0, while a line holding the 0x1A
  // byte stops reading before it.
  const LoadCase cases[] = {
      {"00:00:05:Hello|there\r\n00:00:09:Bye\r\n",
       "timebased 1\ncue 5 9 Hello\\r\\nthere\ncue 9 2147483647 Bye\n"},
      {"00:01:02\r\n", "timebased 1\ncue 62 2147483647 \n"},
      {"00:00:05.50:Hi\r\n", "timebased 1\ncue 5 2147483647 Hi\n"},
      {"00:00:10:a\r\n00:00:05:b\r\n00:00:07:c:d", "timebased 1\ncue 10 5 a\ncue 5 7 b\ncue 7 2147483647 c:d\n"},
      {"00:00:05=Hi\r\n", "error '05=Hi' is not a valid integer value\ntimebased 1\n"},
      {"00:00:01:a\r\n00:00:02:b\r\n\r\n",
       "error '' is not a valid integer value\ntimebased 1\ncue 1 2 a\ncue 2 0 b\n"},
      {"00:00:01:a\r\n00:00:02:b\r\n\x1A\r\n\r\n", "timebased 1\ncue 1 2 a\ncue 2 2147483647 b\n"},
      {"  00:00:01:  a b  \r\n", "timebased 1\ncue 1 2147483647   a b\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));
}

}  // namespace
