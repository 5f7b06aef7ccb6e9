/*
 * Escapes text into single-line ASCII and implements the host callbacks that subdump needs. Each
 * message box becomes one line on the stream given at construction, and the other two callbacks do
 * nothing.
 */
#include "dump.h"

std::string Escape(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20 && c <= 0x7E) {
      out += ch;
    } else {
      out += "\\x";
      // The high four bits come first, so a tab becomes \x09 and byte 0xE9 becomes \xe9.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void DumpHost::ShowMessage(const MessageBoxRequest& box) {
  std::fprintf(out_, "message %s|%s\n", Escape(box.Caption).c_str(), Escape(box.Text).c_str());
}

void DumpHost::LoadBitmapSet(const std::string& /*pathWithoutExtension*/) {}

void DumpHost::FrameRateBackToMovie() {}
