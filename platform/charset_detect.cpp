#include "charset_detect.h"

#include <iconv.h>
#include <uchardet/uchardet.h>

#include <memory>

#include "code_page.h"

namespace {

struct DetectorDeleter {
  void operator()(uchardet* d) const { uchardet_delete(d); }
};

bool IconvKnows(const std::string& charset) {
  iconv_t cd = ::iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  ::iconv_close(cd);
  return true;
}

bool IsUnicodeOrAscii(const std::string& charset) {
  return charset == "ASCII" || charset.rfind("UTF-", 0) == 0 || charset.rfind("UCS-", 0) == 0 ||
         charset.find("10646") != std::string::npos;
}

}  // namespace

std::string DetectLegacyCharset(std::string_view bytes) {
  std::unique_ptr<uchardet, DetectorDeleter> detector(uchardet_new());
  if (!detector) return {};
  if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return {};
  uchardet_data_end(detector.get());
  const char* found = uchardet_get_charset(detector.get());
  std::string charset = found ? found : "";
  if (charset.empty() || IsUnicodeOrAscii(charset) || !IconvKnows(charset)) return {};
  return charset;
}

std::string SubtitleCodePageOf(std::string_view bytes) {
  // A NUL byte marks a binary file (a bitmap set's pictures) or UTF-16 text,
  // which the loader converts to UTF-8: neither is legacy text, and the
  // detector would spend long on a large binary file for nothing.
  const bool text = bytes.find('\0') == std::string_view::npos;
  if (text && !IsValidUtf8(bytes)) {
    std::string charset = DetectLegacyCharset(bytes);
    if (!charset.empty()) return charset;
  }
  return LegacyCodePageForLocale(UserLocale());
}
