// A subtitle rewritten with a fitted timing: times moved in every layout,
// every other byte kept.
#include <gtest/gtest.h>

#include "retime.h"

TEST(Retime, EveryLayoutMovesItsTimesAndKeepsItsWriting) {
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
  for (const auto& c : cases) EXPECT_EQ(RetimeText(c.in, later), c.out) << c.name;
}

TEST(Retime, RateStretchesAndEarlyTimesStopAtZero) {
  const Retiming fit{1000, 25.0 / 24.0, 24};
  EXPECT_EQ(RetimeText("1\n00:00:00,500 --> 00:00:25,000\nX\n", fit), "1\n00:00:00,000 --> 00:00:25,000\nX\n");
}
