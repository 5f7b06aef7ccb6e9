// The character set of an old 8-bit subtitle file, found once from its bytes.
#include "charset_detect.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "encoded_text.h"

namespace {

const std::string kPolish =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nZażółć gęślą jaźń.\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nNie wiem, co się stało z tą łódką.\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\nŚwięty Mikołaj przyniósł prezenty dla dzieci.\r\n";
const std::string kRussian =
    "{1}{50}Съешь же ещё этих мягких французских булок.\r\n"
    "{60}{100}Я не знаю, что случилось с этой лодкой.|Спасибо большое.\r\n";

class CharsetDetect : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "en_US.UTF-8", 1);
  }
};

TEST_F(CharsetDetect, LegacyFilesGetTheirOwnCharacterSet) {
  EXPECT_EQ(SubtitleCodePageOf(Encoded(kPolish, "CP1250")), "WINDOWS-1250");
  EXPECT_EQ(SubtitleCodePageOf(Encoded(kPolish, "ISO-8859-2")), "ISO-8859-2");
  EXPECT_EQ(SubtitleCodePageOf(Encoded(kRussian, "CP1251")), "WINDOWS-1251");
  EXPECT_EQ(SubtitleCodePageOf(Encoded(kRussian, "KOI8-R")), "KOI8-R");
}

TEST_F(CharsetDetect, OtherBytesGetTheLocalePage) {
  // Valid UTF-8 needs no decoding; a NUL byte marks UTF-16 text or a binary
  // file; two bytes are too little to tell.
  const std::string cases[] = {kPolish, "", std::string("\xFF\xFE" "1\0\r\0\n\0", 8), std::string("\0\0\1\xBA\x9C", 5),
                               "\x8F\x9C"};
  for (const std::string& bytes : cases) EXPECT_EQ(SubtitleCodePageOf(bytes), "CP1252") << bytes;
  ::setenv("LANG", "pl_PL.UTF-8", 1);
  EXPECT_EQ(SubtitleCodePageOf("\x8F\x9C"), "CP1250");
  EXPECT_EQ(DetectLegacyCharset("plain ASCII text"), "");
  EXPECT_EQ(DetectLegacyCharset(kPolish), "");
}

}  // namespace
