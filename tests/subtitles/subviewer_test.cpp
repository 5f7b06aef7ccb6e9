#include <gtest/gtest.h>

#include <string>

#include "loader.h"
#include "test_support.h"

namespace {

TEST(SubViewer, ReadsTimingAndTextLines) {
  const std::string head = "[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n\r\n";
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
  LoadSubtitle(state, host, dir.Write("a.sub", "[INFORMATION]\r\n1 x\r\nA\r\n"));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Icon, MessageIcon::Error);
  EXPECT_TRUE(host.Messages[0].OwnedByMainWindow);
}

}  // namespace
