// Places the video window: inside the movie panel (through a window
// container that fills the panel) or alone over the whole primary screen.
#pragma once

#include <QPointer>
#include <QWidget>

#include "video_window.h"

namespace quorvex {

class VideoHost {
 public:
  VideoHost() = default;
  VideoHost(const VideoHost&) = delete;
  VideoHost& operator=(const VideoHost&) = delete;
  ~VideoHost() { Destroy(); }

  // Shows the video window in `panel`, creating it on first use and moving it
  // when the panel changes. Leaves full screen first.
  VideoWindow* ShowIn(QWidget* panel);
  VideoWindow* Window() const { return window_; }
  // Fits the picture to the panel's current size (or to the screen in full screen).
  void Fit();
  // true: a frameless full-screen top-level window on the primary screen;
  // false: back into the panel.
  void SetFullScreen(bool on);
  bool IsFullScreen() const { return fullScreen_; }
  // Deletes the window (and with it mpv's render context) and its container.
  void Destroy();

 private:
  void Embed();
  void Release();

  QPointer<QWidget> panel_;
  QPointer<QWidget> container_;
  QPointer<VideoWindow> window_;
  bool fullScreen_ = false;
};

}  // namespace quorvex
