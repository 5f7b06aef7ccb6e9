#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "subrip.h"
#include "test_support.h"

namespace {

const std::string kLineError = "message Error|Subtitle file error\n";

TEST(ParseSubRipClock, DigitsOnlyFieldsWithBlanksAround) {
  const struct {
    std::string text;
    int32_t seconds;
  } cases[] = {{"00:00:01", 1},   {"0:0:4", 4},         {" 1 : 2 : 3 ", 3723}, {"", -1},       {"00:00", -1},
               {"00:00:", -1},    {"00::01", -1},       {"+1:00:00", -1},      {"1:2:3.5", -1}, {"1:2:3:4", -1},
               {"a:00:01", -1},   {"596523:14:07", 2147483647},                {"2147483647:59:59", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(ParseSubRipClock(c.text), c.seconds) << c.text;
  EXPECT_THROW(ParseSubRipClock("0:0:2147483648"), ConvertError);
}

TEST(SubRip, ReadsBlocks) {
  const LoadCase cases[] = {
      {"1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n", "timebased 1\ncue 1 4 Hello\\r\\nWorld\n"},
      {"1\r\n00:00:01,999 --> 00:00:02,999\r\nx\r\n", "timebased 1\ncue 1 2 x\n"},
      {"1\r\n0:0:1,0 --> 0:0:4,0\r\nx\r\n", "timebased 1\ncue 1 4 x\n"},
      {"1\r\n 00 : 00 : 01 , 000  -->  00:00:04 ,000 \r\nx\r\n", "timebased 1\ncue 1 4 x\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000 X1:10 X2:20 Y1:5 Y2:9\r\nx\r\n", "timebased 1\ncue 1 4 x\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n\r\nB\r\n", "timebased 1\ncue 1 4 A\\r\\nB\n"},
      // A block without its arrow is dropped with its text.
      {"1\r\n00:00:01,000 - 00:00:04,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n",
       "timebased 1\ncue 5 6 B\n"},
      // A block without text takes the next index and what follows.
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n\r\n3\r\n"
       "00:00:07,000 --> 00:00:08,000\r\nC\r\n",
       "timebased 1\ncue 1 4 2\\r\\n00:00:05,000 --> 00:00:06,000\\r\\nB\ncue 7 8 C\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\n2001\r\nA space odyssey\r\n", "timebased 1\ncue 1 4 2001\\r\\nA space odyssey\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nIn\r\n2001\r\nthe end\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n",
       "timebased 1\ncue 1 4 In\ncue 5 6 B\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nIn\r\n2001\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n"
       "\r\n3\r\n00:00:07,000 --> 00:00:08,000\r\nC\r\n",
       "timebased 1\ncue 1 4 In\ncue 7 8 C\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\n",
       "timebased 1\ncue 1 4 A\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000", "timebased 1\ncue 1 4 A\n"},
      {"  007  \r\n00:00:09,000 --> 00:00:03,000\r\n <i>x</i> \r\n", "timebased 1\ncue 9 3 <i>x</i>\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000 --> 00:00:09,000\r\nx\r\n", "timebased 1\ncue 1 4 x\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
}

TEST(SubRip, BadClocksShowTheMessageOrRaiseTheConversionError) {
  const std::string first = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n";
  const LoadCase cases[] = {
      {first + "2\r\n00:00:01.000 --> 00:00:04.000\r\nB\r\n", kLineError + "timebased 1\ncue 1 2 A\n"},
      {first + "2\r\n00:00,000 --> 00:00:04,000\r\nB\r\n", kLineError + "timebased 1\ncue 1 2 A\n"},
      {first + "2\r\n00:00:03,000 -->\r\nB\r\n", kLineError + "timebased 1\ncue 1 2 A\n"},
      {first + "2\r\n-->\r\nB\r\n", kLineError + "timebased 1\ncue 1 2 A\n"},
      {first + "2\r\n00:00:2147483648,000 --> 00:00:04,000\r\nB\r\n",
       "error '2147483648' is not a valid integer value\ntimebased 1\ncue 1 2 A\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
}

}  // namespace
