#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

TEST(SubStation, ReadsEventLines) {
  const std::string head = "[Script Info]\r\nTitle: x\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, "
                           "MarginL, MarginR, MarginV, Effect, Text\r\n";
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
  ExpectLoads(std::begin(cases), std::end(cases));
}

}  // namespace
