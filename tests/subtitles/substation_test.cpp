/*
 * Tests the SubStation reader through LoadAndDump. Dialogue lines under [Events] become cues: the
 * start and end clocks are converted to milliseconds, and \N or \n in the text becomes a line
 * break. Other lines in the section are skipped, and the next section header ends the events, so
 * dialogue after it is never read.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

// Concatenates s times copies of s; zero or fewer times gives the empty string.
std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// A script-info section, a blank line, then [Events] with a ten-field format line.
const std::string kHead = "[Script Info]\r\nTitle: x\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, "
                          "MarginL, MarginR, MarginV, Effect, Text\r\n";

TEST(SubStation, ReadsDialogueLines) {
  // Commas inside the text stay in it. A dialogue line cut after the end clock, or a clock with a
  // letter in it, is a conversion error that quotes the bad field ('' or '0x') and leaves no cue.
  // "Dialogue" matches in any case, with or without a space after the colon. In the backslash
  // case, only the backslash right before n or N forms a break: 17 backslashes and n leave 16
  // backslashes and one break.
  const LoadCase cases[] = {
      {kHead + "Dialogue: Marked=0,0:00:01.50,0:00:04.00,Default,NTP,0000,0000,0000,!Effect,Hello\\NWorld\r\n",
       "timebased 1\ncue 1500 4000 Hello\\r\\nWorld\n"},
      {kHead + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Hi, there\\nyou\r\n",
       "timebased 1\ncue 1000 2000 Hi, there\\r\\nyou\n"},
      // Backslashes that start no break, a text of one backslash or one break, and more breaks in a text
      // than the reader keeps places for.
      {kHead + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,\\\\N\\n\\Nx\\\r\n"
               "Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,\\\r\n"
               "Dialogue: 0,0:00:05.00,0:00:06.00,D,,0,0,0,,\\N\r\n"
               "Dialogue: 0,0:00:07.00,0:00:08.00,D,,0,0,0,," + std::string(17, '\\') + "nN" + std::string(16, '\\') +
           "n\r\n",
       "timebased 1\ncue 1000 2000 \\\\\\r\\n\\r\\n\\r\\nx\\\\\ncue 3000 4000 \\\\\ncue 5000 6000 \\r\\n\n"
       "cue 7000 8000 " + Repeat("\\\\", 16) + "\\r\\nN" + Repeat("\\\\", 15) + "\\r\\n\n"},
      {kHead + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,only eight\r\n", "timebased 1\ncue 1000 2000 only eight\n"},
      {kHead + "Dialogue: 0,0:00:01.00,0:00:02.00\r\n", "error '' is not a valid integer value\ntimebased 1\n"},
      {kHead + "Dialogue: 0,0:00:01.00,0:0x:02.00,D,,0,0,0,,A\r\n",
       "error '0x' is not a valid integer value\ntimebased 1\n"},
      {kHead + "DIALOGUE: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A\r\ndialogue:0,0:00:03.00,0:00:04.00,D,,0,0,0,,B\r\n",
       "timebased 1\ncue 1000 2000 A\ncue 3000 4000 B\n"},
      // The fraction of a second, of any length.
      {kHead + "Dialogue: 0,0:00:01.5,0:00:02.04,D,,0,0,0,,A\r\n"
               "Dialogue: 0,0:00:03.040,0:00:04.1239,D,,0,0,0,,B\r\n"
               "Dialogue: 0,0:00:05,0:00:06.,D,,0,0,0,,C\r\n",
       "timebased 1\ncue 1500 2040 A\ncue 3040 4123 B\ncue 5000 6000 C\n"},
      {"[Script Info]\r\nno events\r\n", "timebased 1\n"},
      {"[Script Info]\r\n[Events]", "timebased 1\n"},
      {"[Script Info]\r\n[events]\r\nFormat\r\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,x\r\n", "timebased 1\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));
}

TEST(SubStation, SkipsOtherLinesAndEndsAtTheNextSection) {
  // Two dialogue lines; every case must give exactly their two cues, A then B.
  const std::string a = "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A\r\n";
  const std::string b = "Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,B\r\n";
  const std::string ab = "timebased 1\ncue 1000 2000 A\ncue 3000 4000 B\n";
  // Comment, ';', Format, blank, Picture and Sound lines and unknown lines between dialogue are
  // skipped. A header with spaces around it ends the events, and the bad line after it raises no
  // error. A line with "[" but no closing bracket is skipped, so B is still read.
  const LoadCase cases[] = {
      {kHead + a + "Comment: 0,0:00:05.00,0:00:06.00,D,,0,0,0,,note\r\n" + b, ab},
      {kHead + a + "; a note, with commas\r\n" + b, ab},
      {kHead + a + "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n" + b, ab},
      {kHead + a + "\r\n  \r\n" + b, ab},
      {kHead + a + "Picture: 0,0:00:05.00,0:00:06.00,x\r\nSound: 0,0:00:05.00\r\nsomething else\r\n" + b, ab},
      // No format line, or a blank line before it.
      {"[Script Info]\r\n[Events]\r\n" + a + b, ab},
      {"[Script Info]\r\n[Events]\r\n\r\nFormat: Layer, Start\r\n" + a + b, ab},
      // The next section ends the events, even when more dialogue follows.
      {kHead + a + b + "\r\n[Fonts]\r\nfontname: x.ttf\r\n" + a, ab},
      {kHead + a + b + " [Graphics] \r\nDialogue: 0,bad\r\n", ab},
      {kHead + a + "[not a section\r\n" + b, ab},
  };
  ExpectLoads(std::begin(cases), std::end(cases));
}

}  // namespace
