// What bitmap subtitles need of the window they are shown in. The main
// window (ui/) implements it.
#pragma once

#include "subtitle_display.h"

class QWidget;

class BitmapHost {
 public:
  virtual ~BitmapHost() = default;
  // The window the language dialog is centred on.
  virtual QWidget* Window() = 0;
  // The strip's and the overlay's displays, drawn together.
  virtual SubtitleDisplays Displays() const = 0;
};
