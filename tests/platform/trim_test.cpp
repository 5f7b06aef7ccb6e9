// What the three trims remove: every code from 0 to 32, white space (space
// and 9 to 13), or only spaces and tabs.
#include "trim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Trim, RemovesControlCharactersAndSpacesAtBothEnds) {
  const struct {
    std::string text;
    std::string control;  // Trim
    std::string blanks;   // TrimBlanks
    std::string white;    // TrimWhiteSpace
  } cases[] = {
      {"", "", "", ""},
      {"a", "a", "a", "a"},
      {" \t a b \t ", "a b", "a b", "a b"},
      {std::string("\0\t \x1f" "a b\x20\r\n", 10), "a b", std::string("\0\t \x1f" "a b\x20\r\n", 10),
       std::string("\0\t \x1f" "a b", 7)},
      {" \r\n ", "", "\r\n", ""},
      {"\x7f" "a\xa0", "\x7f" "a\xa0", "\x7f" "a\xa0", "\x7f" "a\xa0"},
      {"\r\n[Events] ", "[Events]", "\r\n[Events]", "[Events]"},
      {"\xC2\xA0x", "\xC2\xA0x", "\xC2\xA0x", "\xC2\xA0x"},
      // Vertical tab and form feed are white space; the codes beside them are not.
      {"\v\f" "a\f\v", "a", "\v\f" "a\f\v", "a"},
      {"\x08" "a\x0e", "a", "\x08" "a\x0e", "\x08" "a\x0e"},
      {"\x85" "a\xa0", "\x85" "a\xa0", "\x85" "a\xa0", "\x85" "a\xa0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.text), c.control) << c.text;
    EXPECT_EQ(TrimBlanks(c.text), c.blanks) << c.text;
    EXPECT_EQ(TrimWhiteSpace(c.text), c.white) << c.text;
  }
}

}  // namespace
