/*
 * Tests the SubViewer reader: a "start,end" timing line, then one text line in which [BR], in any
 * case, becomes a break. A second text line, or a stray line before the first timing line, gives
 * the "Subtitle File Error" box. Then it checks the icon and owner of that box on a RecordingHost.
 */
#include <gtest/gtest.h>

#include <string>

#include "loader.h"
#include "test_support.h"

namespace {

TEST(SubViewer, ReadsTimingAndTextLines) {
  const std::string head = "[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n\r\n";
  // A timing line at the end of the file with no text line after it gives no cue. A stray text
  // line that contains a comma is read as a timing line, and its empty field gives the conversion
  // error.
  const LoadCase cases[] = {
      {head + "00:00:01.00,00:00:04.00\r\nHello[BR]World\r\n\r\n00:00:05.00,00:00:06.00\r\nBye[br]\r\n",
       "timebased 1\ncue 1000 4000 Hello\\r\\nWorld\ncue 5000 6000 Bye\\r\\n\n"},
      {head + "00:00:01.00,00:00:04.00\r\n\r\n00:00:05.00,00:00:06.00\r\nx\r\n",
       "timebased 1\ncue 1000 4000 \ncue 5000 6000 x\n"},
      {head + "00:00:01.00,00:00:04.00\r\nA\r\n\r\n00:00:05.00,00:00:06.00",
       "timebased 1\ncue 1000 4000 A\n"},
      {head + "00:00:01.00,00:00:04.00\r\nA\r\nsecond line\r\n00:00:05.00,00:00:06.00\r\nB\r\n",
       "message Error|Subtitle File Error\ntimebased 1\ncue 1000 4000 A\n"},
      {head + "00:00:01.00,00:00:04.00\r\nA\r\nsecond, line\r\n\r\n",
       "error '' is not a valid integer value\ntimebased 1\ncue 1000 4000 A\n"},
      {"[INFORMATION]\r\n2 header\r\n00:00:01.00,00:00:02.00\r\nA\r\n",
       "message Error|Subtitle File Error\ntimebased 1\n"},
      // The fraction of a second, of any length; start and end part at the
      // first comma, so the fraction follows a dot.
      {head + "00:00:01.5,00:00:02.04\r\nA\r\n\r\n00:00:03.040,00:00:04.1239\r\nB\r\n\r\n"
              "00:00:05,00:00:06.\r\nC\r\n\r\n00:00:07.25,00:00:08,5\r\nD\r\n",
       "timebased 1\ncue 1500 2040 A\ncue 3040 4123 B\ncue 5000 6000 C\ncue 7250 8500 D\n"},
      {head + "00:00:01,5,00:00:02.00\r\nA\r\n", "error '5,00' is not a valid integer value\ntimebased 1\n"},
      {"[INFORMATION]\r\nno timing at all\r\n", "timebased 1\n"},
      {"[INFORMATION]\r\n00:00:01.00,00:00:02.00", "timebased 1\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));

  // The box is owned by the main window and carries the error icon.
  TempDir dir;
  // The host watches no state, so only the box itself is checked here.
  SubtitleState state;
  RecordingHost host;
  // The "1 x" line after [INFORMATION] is what raises the box.
  LoadSubtitle(state, host, dir.Write("a.sub", "[INFORMATION]\r\n1 x\r\nA\r\n"));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MessageIcon::Error);
  EXPECT_TRUE(host.Messages[0].OwnedByMainWindow);
}

}  // namespace
