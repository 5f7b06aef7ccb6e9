// Bitmap subtitles: handing a set to the library, choosing its language,
// drawing the picture due into both displays and painting them black. It
// keeps the picture drawn last (BitmapPictures); the window reaches it
// through the window's own commands (ui/main_window.h).
#pragma once

#include <string>

#include "bitmap_host.h"
#include "bitmap_pictures.h"

class BitmapHandler {
 public:
  explicit BitmapHandler(BitmapHost& host) : host_(host) {}
  BitmapHandler(const BitmapHandler&) = delete;
  BitmapHandler& operator=(const BitmapHandler&) = delete;

  BitmapPictures& State() { return pictures_; }
  const BitmapPictures& State() const { return pictures_; }

  // ---- bitmapsubs/choose_language.cpp ----
  void LoadSet(const std::string& pathWithoutExtension);
  void ChooseLanguage();
  // ---- bitmapsubs/bitmap_drawing.cpp ----
  void Draw();
  void Clear();

 private:
  BitmapHost& host_;
  BitmapPictures pictures_;
};
