/*
 * Checks the integer parsing and rounding helpers against tables of inputs and the result each
 * must give. ParseInt32 signals a refusal with an empty optional, while StrToInt throws
 * ConvertError with a message that quotes the whole input. The rounding helpers round half to even
 * and stop at the ends of int64_t or int32_t, and ClampToInt32 narrows an int64_t the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "errors.h"
#include "numeric.h"

namespace {

// One accepted text and the int32_t that StrToInt must return for it.
struct IntCase {
  std::string text;
  int32_t value;
};

// The table fixes the grammar: leading spaces are allowed but a tab is not, one optional sign
// comes before any hex prefix, hex is written with $, x, X or 0x, and nothing may follow the
// digits. 0x80000000 (2147483648) is refused like its decimal form.
TEST(ParseInt32, ReadsTheIntegerGrammarOrNothing) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"0", 0},
      {"1", 1},
      {"7", 7},
      {"  -12", -12},
      {"+5", 5},
      {"$1F", 31},
      {"x10", 16},
      {"X10", 16},
      {"0x7fffffff", 2147483647},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x80000000", std::nullopt},
      {"", std::nullopt},
      {"yes", std::nullopt},
      {"1 ", std::nullopt},
      {"1.5", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"\t1", std::nullopt},
      {"- 1", std::nullopt},
      {"0x-1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt32(c.text), c.expected) << "'" << c.text << "'";
  }
}

// Leading zeros are plain digits, not an octal prefix, so 007 is 7 and a long run of zeros before
// a 1 still gives 1. A minus sign before 0x80000000 reaches the int32_t minimum.
TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
  const IntCase cases[] = {
      {"0", 0},           {"  12", 12},         {"+5", 5},
      {"-5", -5},         {"007", 7},           {"$1F", 31},
      {"x1f", 31},        {"X10", 16},          {"0x10", 16},
      {"0X10", 16},       {"-$10", -16},        {"+0x7fffffff", 2147483647},
      {"2147483647", 2147483647},               {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"-0x80000000", std::numeric_limits<int32_t>::min()},
      {"00000000000000000000001", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElseWithTheTextInTheMessage) {
  // 00x1 shows that a prefix is only taken at the start. The last case puts a NUL after a valid
  // digit, so the whole string length is checked, not just a C string.
  const std::string cases[] = {"",    " ",   "+",   "-",          "12a",         "1 ",          " 1 2",
                               "- 1", "\t1", "0x",  "$",          "2147483648",  "-2147483649", "$80000000",
                               "0x-1", "1.5", "00x1", "99999999999999999999", std::string("1\0", 2)};
  for (const auto& text : cases) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    }
  }
}

// On a tie the result is the even neighbour: 12.5 gives 12, but 37.5 gives 38 because 37 is odd.
// Other values go to the nearest integer, so 23.976 gives 24. Magnitudes past int64_t give its
// ends.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    long double value;
    int64_t rounded;
  } cases[] = {{0.5L, 0},   {1.5L, 2},   {2.5L, 2},       {-0.5L, 0},         {-1.5L, -2},
               {12.5L, 12}, {37.5L, 38}, {23.976L, 24},   {299.7L, 300},      {0.49999999999999999L, 0},
               {1e30L, std::numeric_limits<int64_t>::max()}, {-1e30L, std::numeric_limits<int64_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
  EXPECT_EQ(RoundHalfEven(std::nanl("")), 0);
}

TEST(Rounding, Int32ResultsClampToTheRange) {
  // 2147483646.5 is a tie and goes to the even 2147483646. 2147483647.5 would round to 2147483648,
  // one past the range, so it is clamped to the maximum.
  EXPECT_EQ(RoundToInt32(2147483646.5L), 2147483646);
  EXPECT_EQ(RoundToInt32(2147483647.4L), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483647.5L), 2147483647);
  EXPECT_EQ(RoundToInt32(3e9L), 2147483647);
  EXPECT_EQ(RoundToInt32(-2147483648.5L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt32(-3e9L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundToInt32(std::numeric_limits<long double>::infinity()), 2147483647);
}

TEST(ClampToInt32, HoldsValuesAtTheEndsOfTheRange) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const struct {
    int64_t value;
    int32_t clamped;
  } cases[] = {{0, 0},
               {-7, -7},
               {kMax, kMax},
               {int64_t{kMax} + 1, kMax},
               {int64_t{1} << 40, kMax},
               {std::numeric_limits<int64_t>::max(), kMax},
               {kMin, kMin},
               {int64_t{kMin} - 1, kMin},
               {-(int64_t{1} << 40), kMin},
               {std::numeric_limits<int64_t>::min(), kMin}};
  for (const auto& c : cases) EXPECT_EQ(ClampToInt32(c.value), c.clamped) << c.value;
}

}  // namespace
