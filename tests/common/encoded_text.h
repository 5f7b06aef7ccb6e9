// Test text as the bytes of an old 8-bit code page, as a subtitle file
// saved on an old system holds it.
#pragma once

#include <iconv.h>

#include <string>

inline std::string Encoded(const std::string& utf8, const char* page) {
  iconv_t cd = iconv_open(page, "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}
