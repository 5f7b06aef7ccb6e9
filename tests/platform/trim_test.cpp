// What the two trims remove: every code from 0 to 32, or only spaces and tabs.
#include "trim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Trim, RemovesControlCharactersAndSpacesAtBothEnds) {
  const struct {
    std::string text;
    std::string control;  // Trim
    std::string blanks;   // TrimBlanks
  } cases[] = {
      {"", "", ""},
      {"a", "a", "a"},
      {" \t a b \t ", "a b", "a b"},
      {std::string("\0\t \x1f" "a b\x20\r\n", 10), "a b", std::string("\0\t \x1f" "a b\x20\r\n", 10)},
      {" \r\n ", "", "\r\n"},
      {"\x7f" "a\xa0", "\x7f" "a\xa0", "\x7f" "a\xa0"},
      {"\r\n[Events] ", "[Events]", "\r\n[Events]"},
      {"\xC2\xA0x", "\xC2\xA0x", "\xC2\xA0x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.text), c.control) << c.text;
    EXPECT_EQ(TrimBlanks(c.text), c.blanks) << c.text;
  }
}

}  // namespace
