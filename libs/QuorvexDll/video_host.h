// Places the video window: inside the movie panel, or inside a frameless
// full-screen window on the primary screen. Either way the GL window sits in
// a window container, so the window manager never manages it itself: moving
// it between the panel and the screen is a plain reparenting of our own
// windows, with no window manager reparenting it back behind our back.
#pragma once

#include <QPointer>
#include <QWidget>

#include "message_drain.h"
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
  // Fits the picture to the panel's current size (or to the screen in full screen).
  void Fit();
  // true: over the whole primary screen; false: back into the panel.
  void SetFullScreen(bool on);
  // Deletes the window (and with it mpv's render context), its container and
  // the full-screen window.
  void Destroy();

 private:
  void MoveInto(QWidget* host);
  void Release();
  QWidget* FullScreenHost();

  MessageDrain drain_;  // the picture's double-clicks go to panel_
  QPointer<QWidget> panel_;
  QPointer<QWidget> container_;
  QPointer<QWidget> screenHost_;
  QPointer<VideoWindow> window_;
  bool fullScreen_ = false;
};

}  // namespace quorvex
