// subdump's output: escaped text and the host that records message boxes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "subtitle_host.h"

// Bytes 0x20-0x7E but the backslash as they are, "\\" for the backslash,
// "\r" and "\n" for CR and LF, "\xHH" (lowercase) for every other byte.
std::string Escape(std::string_view text);

// Prints every message box as "message <caption>|<text>"; the bitmap set
// and the frame-rate menu are not shown anywhere.
class DumpHost : public SubtitleHost {
 public:
  explicit DumpHost(std::FILE* out) : out_(out) {}
  void ShowMessage(const MessageBoxRequest& box) override;
  void LoadBitmapSet(const std::string& pathWithoutExtension) override;
  void FrameRateBackToMovie() override;

 private:
  std::FILE* out_;
};
