// What bitmap subtitles keep between ticks: the number of the picture drawn
// last (-1: none, the next due picture is drawn) and the library's rectangle
// and pixels of it. Qt-free; the main window holds one. Whether the loaded
// subtitle is a bitmap set is the subtitle store's BitmapMode.
#pragma once

#include <cstdint>

class BitmapPictures {
 public:
  int32_t LastIndex() const { return lastIndex_; }
  // Picture index is on screen now: drawn when it came due.
  bool IsDrawn(int32_t index) const { return index == lastIndex_; }
  void MarkDrawn(int32_t index) { lastIndex_ = index; }
  // No picture counts as drawn: the next due one is drawn again (a seek, a
  // resize, a new movie).
  void Forget() { lastIndex_ = -1; }

  // The library's picture: left, top, right, bottom, and its pixels (the
  // library's buffer, valid until it hands out the next one).
  int32_t Rect[4] = {0, 0, 0, 0};
  uint8_t* Pixels = nullptr;

 private:
  int32_t lastIndex_ = 0;
};
