// Subtitle bytes for display: UTF-8 kept, legacy text decoded after the
// user's locale language.
#include "code_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

// Each locale maps to a page by its language code. The "@latin" modifier switches Serbian to
// CP1250, and Chinese splits by region. The csb and kok rows show the whole language code is
// matched, not a prefix. C, POSIX, empty and unknown languages fall back to CP1252.
TEST(CodePage, LocaleLanguageChoosesTheLegacyPage) {
  const std::pair<const char*, const char*> cases[] = {
      {"cs_CZ.UTF-8", "CP1250"}, {"pl_PL", "CP1250"},       {"hu_HU.ISO-8859-2", "CP1250"},
      {"ru_RU.UTF-8", "CP1251"}, {"uk_UA", "CP1251"},       {"bg_BG.UTF-8", "CP1251"},
      {"sr_RS.UTF-8@latin", "CP1250"}, {"sr_RS", "CP1251"}, {"el_GR.UTF-8", "CP1253"},
      {"tr_TR.UTF-8", "CP1254"}, {"he_IL", "CP1255"},       {"ar_EG.UTF-8", "CP1256"},
      {"lt_LT", "CP1257"},       {"lv_LV", "CP1257"},       {"et_EE", "CP1257"},
      {"vi_VN", "CP1258"},       {"th_TH.UTF-8", "CP874"},  {"ja_JP.UTF-8", "CP932"},
      {"zh_CN.UTF-8", "CP936"},  {"zh_SG", "CP936"},        {"zh_TW.UTF-8", "CP950"},
      {"zh_HK", "CP950"},        {"ko_KR.UTF-8", "CP949"},  {"en_US.UTF-8", "CP1252"},
      {"de_DE", "CP1252"},       {"C", "CP1252"},           {"C.UTF-8", "CP1252"},
      {"POSIX", "CP1252"},       {"", "CP1252"},            {"csb_PL", "CP1252"},  // not "cs"
      {"kok_IN", "CP1252"},  // not "ko"
  };
  for (const auto& [locale, page] : cases) {
    EXPECT_EQ(LegacyCodePageForLocale(locale), page) << locale;
  }
}

// Valid UTF-8, including the empty string, counts as valid and is returned unchanged even though a
// legacy page is passed.
TEST(CodePage, ValidUtf8IsKeptAsItIs) {
  const char* kept[] = {"", "plain text", "P\xC5\x99\xC3\xADli\xC5\xA1", "\xF0\x9F\x98\x80",
                        "\xE2\x82\xAC 5"};
  for (const char* text : kept) {
    EXPECT_TRUE(IsValidUtf8(text)) << text;
    EXPECT_EQ(DecodeTextWith(text, "CP1250"), text);
  }
  // Each invalid case breaks a different UTF-8 rule. The last one is Latin-1 text whose byte E9 is
  // followed by an ASCII letter instead of continuation bytes.
  const char* invalid[] = {"\xC0\xAF",          // overlong
                           "\xED\xA0\x80",      // surrogate
                           "\xF4\x90\x80\x80",  // beyond U+10FFFF
                           "\xC5",              // cut short
                           "\x80", "a\xE9t\xE9"};
  for (const char* text : invalid) EXPECT_FALSE(IsValidUtf8(text)) << text;
}

// Single-byte pages map one byte to one character. CP932, CP936, CP950 and CP949 take two bytes
// for the character shown.
TEST(CodePage, LegacyBytesDecodeWithTheGivenPage) {
  struct Case {
    const char* bytes;
    const char* page;
    const char* utf8;
  } cases[] = {
      {"P\xF8\xEDli\x9A", "CP1250", "P\xC5\x99\xC3\xADli\xC5\xA1"},                 // Příliš
      {"\xCF\xF0\xE8\xE2\xE5\xF2", "CP1251", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"caf\xE9 \x80", "CP1252", "caf\xC3\xA9 \xE2\x82\xAC"},                        // café €
      {"\xE1\xE5\xF0", "CP1253", "\xCE\xB1\xCE\xB5\xCF\x80"},                        // αεπ
      {"\x82\xA0", "CP932", "\xE3\x81\x82"},                                         // あ
      {"\xC4\xE3", "CP936", "\xE4\xBD\xA0"},                                         // 你
      {"\xA7\x41", "CP950", "\xE4\xBD\xA0"},                                         // 你
      {"\xB0\xA1", "CP949", "\xEA\xB0\x80"},                                         // 가
      {"\xA1", "CP874", "\xE0\xB8\x81"},                                             // ก
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeTextWith(c.bytes, c.page), c.utf8) << c.page;
  }
}

// Bytes that cannot be decoded become U+FFFD (EF BF BD) while the bytes around them still decode.
// An unknown page name turns the non-ASCII byte into U+FFFD and passes ASCII through.
TEST(CodePage, BytesThePageCannotDecodeBecomeReplacementCharacters) {
  // 0x81 is unassigned in cp1252; a lone CP932 lead byte at the end.
  EXPECT_EQ(DecodeTextWith("a\x81z\xE9", "CP1252"), "a\xEF\xBF\xBDz\xC3\xA9");
  EXPECT_EQ(DecodeTextWith("x\x82", "CP932"), "x\xEF\xBF\xBD");
  EXPECT_EQ(DecodeTextWith("a\xE9", "NO-SUCH-PAGE"), "a\xEF\xBF\xBD");
}

// UserLocale checks LC_ALL, then LC_MESSAGES, then LANG; an empty LC_ALL is skipped, and with all
// three unset it gives "C". DecodeSubtitleText follows the chosen locale: ru uses CP1251, cs uses
// CP1250, and C uses CP1252. The test leaves these variables changed for later tests in the
// process.
TEST(CodePage, UserLocaleFollowsTheEnvironmentOrder) {
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  ::setenv("LANG", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(UserLocale(), "ru_RU.UTF-8");
  EXPECT_EQ(DecodeSubtitleText("\xCF"), "\xD0\x9F");
  ::setenv("LC_ALL", "el_GR", 1);
  EXPECT_EQ(UserLocale(), "el_GR");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(UserLocale(), "cs_CZ.UTF-8");
  EXPECT_EQ(DecodeSubtitleText("\x9A"), "\xC5\xA1");
  ::unsetenv("LANG");
  EXPECT_EQ(UserLocale(), "C");
  EXPECT_EQ(DecodeSubtitleText("\xE9"), "\xC3\xA9");
}

}  // namespace
