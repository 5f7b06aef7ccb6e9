#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

TEST(TmPlayer, EveryLineIsACueUntilTheNext) {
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
