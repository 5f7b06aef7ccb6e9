#include <gtest/gtest.h>

#include <string>

#include "clock.h"
#include "errors.h"
#include "test_support.h"

namespace {

TEST(ParseClock, ConvertsEachFieldAsAnInteger) {
  const struct {
    std::string text;
    int32_t seconds;
  } cases[] = {{"0:00:01.50", 1},   {" 0:00:01.50", 1}, {"0:00:01.99", 1}, {"-1:00:00", -3600},
               {"01:02:03", 3723},  {"1:2:3.x", 3723},  {"0:0:5.", 5},     {"$A:0:0", 36000},
               {"596523:14:07", 2147483647},          {"2147483647:0:0", 2147483647},
               {"-2147483648:0:0", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(ParseClock(c.text), c.seconds) << c.text;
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

}  // namespace
