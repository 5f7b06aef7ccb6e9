/*
 * Feeds TMPlayer text, one "h:mm:ss:text" line per cue, through the loader and compares each dump:
 * "timebased 1" marks clock times in milliseconds, and each cue line holds start, end and text.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

TEST(TmPlayer, EveryLineIsACueUntilTheNext) {
  // Each cue ends where the next begins, and the last ends at 2147483647. A "|" becomes CR LF, and
  // a fraction is cut to whole milliseconds, so 04,1239 gives 4123. A blank trailing line reports
  // an error and ends the cue before it at 0, unless a 0x1A byte comes first.
  const LoadCase cases[] = {
      {"00:00:05:Hello|there\r\n00:00:09:Bye\r\n",
       "timebased 1\ncue 5000 9000 Hello\\r\\nthere\ncue 9000 2147483647 Bye\n"},
      {"00:01:02\r\n", "timebased 1\ncue 62000 2147483647 \n"},
      // The fraction of a second after a dot or a comma, of any length.
      {"00:00:05.50:Hi\r\n", "timebased 1\ncue 5500 2147483647 Hi\n"},
      {"00:00:01.5:a\r\n00:00:02,04:b\r\n00:00:03.040:c\r\n00:00:04,1239:d\r\n00:00:05.:e\r\n",
       "timebased 1\ncue 1500 2040 a\ncue 2040 3040 b\ncue 3040 4123 c\ncue 4123 5000 d\ncue 5000 2147483647 e\n"},
      {"00:00:10:a\r\n00:00:05:b\r\n00:00:07:c:d",
       "timebased 1\ncue 10000 5000 a\ncue 5000 7000 b\ncue 7000 2147483647 c:d\n"},
      {"00:00:05=Hi\r\n", "error '05=Hi' is not a valid integer value\ntimebased 1\n"},
      {"00:00:01:a\r\n00:00:02:b\r\n\r\n",
       "error '' is not a valid integer value\ntimebased 1\ncue 1000 2000 a\ncue 2000 0 b\n"},
      {"00:00:01:a\r\n00:00:02:b\r\n\x1A\r\n\r\n", "timebased 1\ncue 1000 2000 a\ncue 2000 2147483647 b\n"},
      {"  00:00:01:  a b  \r\n", "timebased 1\ncue 1000 2147483647   a b\n"},
      // Close to the usual shape: hours of one or three digits, a letter.
      {"00:00:01:a\r\n99:59:59:\r\n0:00:02:b\r\n100:00:00:c\r\n",
       "timebased 1\ncue 1000 359999000 a\ncue 359999000 2000 \ncue 2000 360000000 b\ncue 360000000 2147483647 c\n"},
      {"00:0x:01:a\r\n", "error '0x' is not a valid integer value\ntimebased 1\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));
}

}  // namespace
