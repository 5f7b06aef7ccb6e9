/*
 * Tests the SubRip reader in two ways: ParseSubRipClock turning an "h:m:s,fraction" clock into
 * milliseconds, and whole files loaded through LoadAndDump. Each file case is read twice, once as
 * written and once with every CR LF turned into LF, and both reads must give the same dump. The
 * block cases cover indexes, timing lines, how text lines are joined, and what stray lines before
 * or between blocks become. The bad-clock cases check that the block before is kept, and that
 * either the error box or a conversion error is printed.
 */
#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "subrip.h"
#include "test_support.h"

namespace {

// The dump line that LoadAndDump writes for the reader's "Subtitle file error" box.
const std::string kLineError = "message Error|Subtitle file error\n";

// Erases the CR of each CR LF pair, searching again from the front each time, so a lone CR stays.
// For example, "A\r\n\r\n" becomes "A\n\n".
std::string WithLf(std::string text) {
  for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.erase(p, 1);
  return text;
}

// Every case reads the same from a file with LF line ends.
void ExpectLoadsWithEitherLineEnd(const LoadCase* begin, const LoadCase* end) {
  for (const LoadCase* c = begin; c != end; ++c) {
    // A failure prints the content in escaped form, so the CR and LF bytes stay visible.
    EXPECT_EQ(LoadAndDump(c->content), c->dump) << EscapeForDump(c->content);
    EXPECT_EQ(LoadAndDump(WithLf(c->content)), c->dump) << EscapeForDump(WithLf(c->content));
  }
}

// Fields are trimmed of spaces. Only the first three fraction digits count ("5" is 500, "04" is
// 40, "1239" is 123), and an empty fraction is 0. Text after the fraction is ignored. A missing
// field, a sign, a letter, a dot inside a field or a fourth field gives -1. A total above
// 2147483647 gives 2147483647.
TEST(ParseSubRipClock, DigitsOnlyFieldsAndAFractionAfterCommaOrDot) {
  const struct {
    std::string text;
    int32_t ms;
  } cases[] = {{"00:00:01,000", 1000},       {"00:00:01.000", 1000},        {"0:0:4,0", 4000},
               {" 1 : 2 : 3 , 5 ", 3723500}, {"00:00:01,5", 1500},          {"00:00:01.04", 1040},
               {"00:00:01,040", 1040},       {"00:00:01,1239", 1123},       {"00:00:01,", 1000},
               {"00:00:01.", 1000},          {"00:00:01,500 X1:10", 1500},  {"00:00:01,5x9", 1500},
               {"00:00:01", -1},             {"", -1},                      {"00:00", -1},
               {"00:00:", -1},               {"00::01,000", -1},            {"00:00:,000", -1},
               {"+1:00:00,000", -1},         {"1:2:3:4,5", -1},             {"a:00:01,000", -1},
               {"1.5:00:00,000", -1},        {"596:31:23,647", 2147483647}, {"596:31:23,648", 2147483647},
               {"596523:14:07,000", 2147483647},                            {"2147483647:59:59,999", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(ParseSubRipClock(c.text), c.ms) << c.text;
  // A single field too big for a 32-bit int throws instead, unlike a sum that overflows, which
  // gives the largest value.
  EXPECT_THROW(ParseSubRipClock("0:0:2147483648,000"), ConvertError);
}

TEST(SubRip, ReadsBlocks) {
  // Index lines and clocks may carry spaces, and text lines are trimmed. An end before the start
  // is kept as read, e.g. 9000 3000. Blank lines inside a block's text vanish, so B joins A as its
  // second line. Anything after the end clock, such as X1:10 or a second arrow, is ignored.
  const LoadCase cases[] = {
      {"1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\r\nWorld\r\n\r\n", "timebased 1\ncue 1500 4000 Hello\\r\\nWorld\n"},
      {"1\r\n00:00:01,999 --> 00:00:02,999\r\nx\r\n", "timebased 1\ncue 1999 2999 x\n"},
      {"1\r\n0:0:1,0 --> 0:0:4,0\r\nx\r\n", "timebased 1\ncue 1000 4000 x\n"},
      {"1\r\n 00 : 00 : 01 , 000  -->  00:00:04 ,000 \r\nx\r\n", "timebased 1\ncue 1000 4000 x\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000 X1:10 X2:20 Y1:5 Y2:9\r\nx\r\n", "timebased 1\ncue 1000 4000 x\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n\r\nB\r\n", "timebased 1\ncue 1000 4000 A\\r\\nB\n"},
      // Lines of one letter with LF ends: joined by CR LF, the text outgrows
      // the block it was read from.
      {"1\n00:00:01,000 --> 00:00:04,000\n" + [] {
         std::string lines;
         // Forty one-letter lines with LF ends, followed by a second block.
         for (int i = 0; i < 40; ++i) lines += "a\n";
         return lines;
       }() + "2\n00:00:05,000 --> 00:00:06,000\nb\n",
       "timebased 1\ncue 1000 4000 " + [] {
         std::string text = "a";
         // The expected text: the forty lines joined by an escaped CR LF.
         for (int i = 1; i < 40; ++i) text += "\\r\\na";
         return text;
       }() + "\ncue 5000 6000 b\n"},
      {"  007  \r\n00:00:09,000 --> 00:00:03,000\r\n <i>x</i> \r\n", "timebased 1\ncue 9000 3000 <i>x</i>\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000 --> 00:00:09,000\r\nx\r\n", "timebased 1\ncue 1000 4000 x\n"},
      // The fraction of a second, of any length, after a comma or a dot.
      {"1\r\n00:00:01,5 --> 00:00:02,04\r\nx\r\n", "timebased 1\ncue 1500 2040 x\n"},
      {"1\r\n00:00:01,040 --> 00:00:01,1239\r\nx\r\n", "timebased 1\ncue 1040 1123 x\n"},
      {"1\r\n00:00:01, --> 00:00:02,\r\nx\r\n", "timebased 1\ncue 1000 2000 x\n"},
      {"1\r\n00:00:01.000 --> 00:00:04.000\r\nx\r\n", "timebased 1\ncue 1000 4000 x\n"},
      {"1\r\n00:00:01.5 --> 00:00:02,250\r\nx\r\n", "timebased 1\ncue 1500 2250 x\n"},
      // Blocks without an index, at the start and after text.
      {"00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n"
       "00:00:05,000 --> 00:00:06,000\r\nC\r\n",
       "timebased 1\ncue 1000 2000 A\ncue 3000 4000 B\ncue 5000 6000 C\n"},
      // A block without text is a cue with the empty text, also at the end.
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n\r\n3\r\n"
       "00:00:07,000 --> 00:00:08,000\r\nC\r\n",
       "timebased 1\ncue 1000 4000 \ncue 5000 6000 B\ncue 7000 8000 C\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\n",
       "timebased 1\ncue 1000 4000 A\ncue 5000 6000 \n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000",
       "timebased 1\ncue 1000 4000 A\ncue 5000 6000 \n"},
      // Lines of digits are text unless a timing line follows.
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\n2001\r\nA space odyssey\r\n",
       "timebased 1\ncue 1000 4000 2001\\r\\nA space odyssey\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nIn\r\n2001\r\nthe end\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n",
       "timebased 1\ncue 1000 4000 In\\r\\n2001\\r\\nthe end\ncue 5000 6000 B\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nIn\r\n2001\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n"
       "\r\n3\r\n00:00:07,000 --> 00:00:08,000\r\nC\r\n",
       "timebased 1\ncue 1000 4000 In\\r\\n2001\ncue 5000 6000 B\ncue 7000 8000 C\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nIn\r\n2001\r\n", "timebased 1\ncue 1000 4000 In\\r\\n2001\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\n2001", "timebased 1\ncue 1000 4000 2001\n"},
      {"1\r\n00:00:01,000 --> 00:00:04,000\r\nA\r\n\r\n42\r\n\r\nB\r\n\r\n7\r\n2\r\n\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n",
       "timebased 1\ncue 1000 4000 A\\r\\n42\\r\\nB\\r\\n7\ncue 5000 6000 C\n"},
      // Lines before the first block are dropped; after it, lines that do not
      // make a block are the text of the block before.
      {"1\r\nheader\r\n\r\n2\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", "timebased 1\ncue 1000 2000 A\n"},
      {"1\r\n00:00:01,000 - 00:00:04,000\r\nA\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nB\r\n",
       "timebased 1\ncue 5000 6000 B\n"},
      {"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 - 00:00:04,000\r\nB\r\n\r\n3\r\n"
       "00:00:05,000 --> 00:00:06,000\r\nC\r\n",
       "timebased 1\ncue 1000 2000 A\\r\\n2\\r\\n00:00:03,000 - 00:00:04,000\\r\\nB\ncue 5000 6000 C\n"},
      // An arrow in the text, with no clocks around it, is text.
      {"1\r\n00:00:01,000 --> 00:00:02,000\r\nA --> B\r\nthen --> now\r\n", "timebased 1\ncue 1000 2000 A --> B\\r\\nthen --> now\n"},
  };
  ExpectLoadsWithEitherLineEnd(std::begin(cases), std::end(cases));
}

TEST(SubRip, BadClocksShowTheMessageOrRaiseTheConversionError) {
  // A valid first block, which each case must keep.
  const std::string first = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n";
  const std::string kept = "timebased 1\ncue 1000 2000 A\n";
  // Clocks with a field missing, with no end clock, a bare arrow, or clocks with no fraction
  // separator all give the box. When no block came before, there is no cue. A field beyond a
  // 32-bit int gives the conversion error quoting that field, with no box line.
  const LoadCase cases[] = {
      {first + "2\r\n00:00,000 --> 00:00:04,000\r\nB\r\n", kLineError + kept},
      {first + "2\r\n00:00:03,000 -->\r\nB\r\n", kLineError + kept},
      {first + "2\r\n-->\r\nB\r\n", kLineError + kept},
      {first + "2\r\n00:00:03 --> 00:00:04\r\nB\r\n", kLineError + kept},
      {"00:00:03 --> 00:00:04\r\nB\r\n", kLineError + "timebased 1\n"},
      {first + "2\r\n00:00:2147483648,000 --> 00:00:04,000\r\nB\r\n",
       "error '2147483648' is not a valid integer value\n" + kept},
      {first + "00:00:03,000 --> 00:00:2147483648,000\r\nB\r\n",
       "error '2147483648' is not a valid integer value\n" + kept},
  };
  ExpectLoadsWithEitherLineEnd(std::begin(cases), std::end(cases));
}

}  // namespace
