// The subtitle overlay TfmSub: a borderless, black, always-on-top strip that
// shows the subtitles under the picture in full screen and is parked off
// screen otherwise. It lives for the whole run.
#pragma once

#include <QWidget>

class ImageSurface;
class SubtitleLabel;

class TfmSub : public QWidget {
 public:
  explicit TfmSub(QWidget* parent = nullptr);
  ImageSurface* imSub = nullptr;
  SubtitleLabel* lbSub = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};
