// The subtitle overlay TfmSub: a borderless, black, always-on-top strip that
// shows the subtitles under the picture in full screen and is parked off
// screen otherwise. It lives for the whole run.
#pragma once

#include <QWidget>

#include "subtitle_display.h"

class TfmSub : public QWidget {
 public:
  explicit TfmSub(QWidget* parent = nullptr);
  // The overlay's subtitle display, filling the window: the label lbSub in
  // front of the image imSub.
  SubtitleDisplay* Display = nullptr;
  SubtitleLabel* lbSub() const { return Display->Label(); }
  ImageSurface* imSub() const { return Display->Image(); }

 protected:
  void resizeEvent(QResizeEvent* e) override;
};
