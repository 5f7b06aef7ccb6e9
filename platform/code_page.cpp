/*
 * Turns subtitle bytes into UTF-8: bytes that pass the UTF-8 check come back unchanged, and any
 * other text goes through iconv from a Windows code page. The page is chosen by stripping the
 * codeset from the environment's locale and matching it against the table in order, so the first
 * match wins, with CP1252 when nothing matches. Decoding never fails: each byte iconv rejects, or
 * every non-ASCII byte when iconv lacks the page, becomes U+FFFD.
 */
#include "code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

struct LanguagePage {
  std::string_view language;  // language code, or language_TERRITORY where it decides
  std::string_view page;
};

// Windows' ANSI code pages by language; a territory entry comes before the
// entry for its language alone.
constexpr LanguagePage kPages[] = {
    {"cs", "CP1250"}, {"pl", "CP1250"}, {"hu", "CP1250"}, {"sk", "CP1250"}, {"sl", "CP1250"},
    {"hr", "CP1250"}, {"ro", "CP1250"}, {"bs", "CP1250"}, {"sq", "CP1250"},
    {"sr_RS@latin", "CP1250"}, {"sr_ME@latin", "CP1250"},
    {"ru", "CP1251"}, {"uk", "CP1251"}, {"bg", "CP1251"}, {"be", "CP1251"}, {"mk", "CP1251"},
    {"sr", "CP1251"}, {"kk", "CP1251"}, {"ky", "CP1251"}, {"tt", "CP1251"}, {"mn", "CP1251"},
    {"el", "CP1253"},
    {"tr", "CP1254"}, {"az", "CP1254"}, {"uz", "CP1254"},
    {"he", "CP1255"}, {"yi", "CP1255"},
    {"ar", "CP1256"}, {"fa", "CP1256"}, {"ur", "CP1256"},
    {"lt", "CP1257"}, {"lv", "CP1257"}, {"et", "CP1257"},
    {"vi", "CP1258"},
    {"th", "CP874"},
    {"ja", "CP932"},
    {"zh_TW", "CP950"}, {"zh_HK", "CP950"}, {"zh_MO", "CP950"},
    {"zh", "CP936"},
    {"ko", "CP949"},
};

// Drops the codeset (".UTF-8") of a locale name, keeps language, territory
// and modifier: "sr_RS.UTF-8@latin" -> "sr_RS@latin".
std::string StripCodeset(std::string_view locale) {
  // With no dot the name comes back whole; a modifier is searched for only after the dot, so
  // "sr_RS.UTF-8@latin" keeps "@latin" and drops only the codeset between.
  const size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return std::string(locale);
  const size_t at = locale.find('@', dot);
  std::string out(locale.substr(0, dot));
  if (at != std::string_view::npos) out.append(locale.substr(at));
  return out;
}

// An entry with '_' is a territory entry: "zh_TW" matches "zh_TW" and "zh_TW@x" but not "zh_TWN",
// and "sr_RS@latin" matches only the whole name, since it already holds a modifier. A language
// entry "zh" matches "zh", "zh_CN" and "zh@x" but not "zhx". Matching is case-sensitive.
bool Matches(const std::string& locale, std::string_view entry) {
  if (entry.find('_') != std::string_view::npos) {
    // A territory entry: the locale starts with it, followed by nothing or a modifier.
    if (locale.compare(0, entry.size(), entry) != 0) return false;
    if (locale.size() == entry.size()) return true;
    return entry.find('@') == std::string_view::npos && locale[entry.size()] == '@';
  }
  if (locale.compare(0, entry.size(), entry) != 0) return false;
  return locale.size() == entry.size() || locale[entry.size()] == '_' ||
         locale[entry.size()] == '@';
}

// U+FFFD as UTF-8 bytes, appended once for each byte that cannot be decoded.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Decodes with iconv, replacing each byte it rejects with U+FFFD and going on.
std::string IconvDecode(std::string_view bytes, const std::string& codePage) {
  iconv_t cd = ::iconv_open("UTF-8", codePage.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No such page in this C library: keep ASCII, mark the rest.
    std::string out;
    // Each byte below 0x80 is kept and every other byte gives its own mark, so a two-byte
    // character shows as two U+FFFD.
    for (unsigned char b : bytes) {
      if (b < 0x80) out.push_back(static_cast<char>(b));
      else out.append(kReplacement);
    }
    return out;
  }
  std::string out;
  // Output goes through a 4096-byte buffer; each pass appends what iconv wrote (buffer size minus
  // what is left) before the error is looked at.
  std::vector<char> chunk(4096);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = chunk.data();
    size_t outLeft = chunk.size();
    const size_t rc = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk.data(), chunk.size() - outLeft);
    // A call without error has converted all remaining input, so inLeft is 0 and the loop ends.
    if (rc != static_cast<size_t>(-1)) continue;
    // E2BIG means the buffer filled; its content is already appended, so the next pass goes on
    // from where the input pointer stopped.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a lead byte at the end): skip one byte.
    out.append(kReplacement);
    ++in;
    --inLeft;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // With null input, iconv lets a stateful converter write any closing sequence; that output is
  // appended as well.
  char* outPtr = chunk.data();
  size_t outLeft = chunk.size();
  ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(chunk.data(), chunk.size() - outLeft);
  ::iconv_close(cd);
  return out;
}

}  // namespace

// Reads each sequence by its lead byte: 110xxxxx starts 2 bytes, 1110xxxx 3, 11110xxx 4, and a
// stray continuation byte or 0xF8..0xFF as lead fails. The empty text is valid.
bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    char32_t c;
    char32_t min;
    if ((b & 0xE0) == 0xC0) {
      len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, c = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the bytes fails.
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cont = static_cast<unsigned char>(bytes[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates: E0 80 80 decodes to 0, below
    // 0x800, and ED A0 80 decodes to 0xD800.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// The first matching table entry decides, so territory entries win over their language:
// "zh_TW.UTF-8" gives CP950, "zh_CN.UTF-8" CP936, "sr_RS.UTF-8@latin" CP1250 and "sr_RS.UTF-8"
// CP1251, while "C" and "en_US" match nothing and give CP1252.
std::string LegacyCodePageForLocale(std::string_view locale) {
  const std::string name = StripCodeset(locale);
  for (const LanguagePage& entry : kPages) {
    if (Matches(name, entry.language)) return std::string(entry.page);
  }
  return "CP1252";
}

// An empty variable is passed over like an unset one, so LC_ALL="" falls through to LC_MESSAGES.
std::string UserLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return value;
  }
  return "C";
}

// Valid UTF-8 wins over codePage, so the page is never applied to text that already decodes as
// UTF-8.
std::string DecodeTextWith(std::string_view bytes, const std::string& codePage) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return IconvDecode(bytes, codePage);
}

// The locale's page is looked up only when the bytes are not valid UTF-8.
std::string DecodeSubtitleText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return IconvDecode(bytes, LegacyCodePageForLocale(UserLocale()));
}
