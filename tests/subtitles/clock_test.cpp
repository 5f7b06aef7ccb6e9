/*
 * Checks how subtitle clock texts are read. FractionMilliseconds turns the digits after a decimal
 * separator into milliseconds. ParseClock reads hours:minutes:seconds with an optional fraction
 * into an int32_t millisecond count clamped at both ends. For any field that is not an integer it
 * throws a ConvertError that quotes the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "clock.h"
#include "errors.h"
#include "test_support.h"

namespace {

// Only the first three digits count, as tenths, hundredths and thousandths, so "1239" gives 123.
// Reading stops at the first non-digit, so "5x9" gives 500, and a text that does not start with a
// digit gives 0.
TEST(FractionMilliseconds, LeadingDigitsAsAFractionOfASecond) {
  const struct {
    std::string text;
    int32_t ms;
  } cases[] = {{"5", 500},    {"04", 40},  {"040", 40}, {"1239", 123}, {"999999", 999}, {"", 0},
               {"x5", 0},     {"5x9", 500}, {" 5", 0},  {"50 X1:10", 500}, {"-5", 0}};
  for (const auto& c : cases) EXPECT_EQ(FractionMilliseconds(c.text), c.ms) << c.text;
}

// The fields are summed as milliseconds and clamped to the int32_t range: 596:31:23.648 is one
// past INT32_MAX and stays 2147483647. "$A" reads as hexadecimal 10 hours, hence 36000000.
TEST(ParseClock, ConvertsEachFieldAsAnIntegerAndTheFractionToMilliseconds) {
  const struct {
    std::string text;
    int32_t ms;
  } cases[] = {{"0:00:01.50", 1500},  {" 0:00:01.50", 1500},  {"0:00:01.99", 1990}, {"-1:00:00", -3600000},
               {"01:02:03", 3723000}, {"1:2:3.x", 3723000},   {"0:0:5.", 5000},     {"$A:0:0", 36000000},
               // The fraction after "." or ",", whatever its length.
               {"0:0:1,5", 1500},     {"0:0:1.5", 1500},      {"0:0:1.04", 1040},   {"0:0:1,040", 1040},
               {"0:0:1,1239", 1123},  {"0:0:1,", 1000},       {"0:0:1.5,7", 1500},  {"0:0:1,5.7", 1500},
               {"0:0:1.05=Hi", 1050}, {"-1:00:00.5", -3599500},
               // The usual shapes, and shapes close to them.
               {"12:34:56.789", 45296789}, {"1:02:03,45", 3723450}, {"00:00:02", 2000}, {"0:00:01.5x", 1500},
               {"0:00:01.99,", 1990},      {"123:00:00.10", 442800100},
               {"596:31:23.647", 2147483647},               {"596:31:23.648", 2147483647},
               {"596523:14:07", 2147483647},                {"2147483647:0:0", 2147483647},
               {"999999999:0:0", 2147483647},
               {"-2147483648:0:0", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(ParseClock(c.text), c.ms) << c.text;
  const struct {
    std::string text;
    std::string bad;
  } errors[] = {{"00:01", ""},          {"5", ""},           {"", ""},           {"a:0:0", "a"},
                {"0:0:05=Hi", "05=Hi"}, {"0:0: 1 .5", " 1 "}, {"0:0:1:2", "1:2"}, {"0:0:.5", ""},
                {"0:0:x,5", "x"},       {"0:00:0a.10", "0a"},
                {"0:00:01/50", "01/50"}, {"0:00;01.50", ""},        {"0:00:0/.50", "0/"},       {"0:0999999999999999999:5", "0999999999999999999"}};
  // The message quotes the failing field as read, or quotes nothing when the text has too few
  // fields.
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
