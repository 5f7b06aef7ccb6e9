// The GL window mpv draws the movie into through its render API. It sits in
// the movie panel inside a window container and can be taken out of it for
// full screen: a QOpenGLWindow keeps its GL context and X window when it is
// reparented, so the render context survives the move.
#pragma once

#include <QOpenGLWindow>
#include <atomic>

#include "mpv_session.h"

namespace quorvex {

class VideoWindow : public QOpenGLWindow {
 public:
  VideoWindow();
  ~VideoWindow() override;

  // Creates the GL context at once (without waiting for the window to be
  // exposed) and the session's render context on it. mpv needs the render
  // context before a file is loaded, or it plays the file without video.
  // The window draws for `session` until DetachRenderer, which must come
  // before the session goes.
  bool AttachRenderer(MpvSession& session);
  bool HasRenderer() const;
  // Frees the render context; mpv then plays on without a video output.
  void DetachRenderer();

 protected:
  void initializeGL() override;
  void paintGL() override;
  bool event(QEvent* event) override;

 private:
  static void OnRenderUpdate(void* self);
  void ReportSwap();

  MpvSession* session_ = nullptr;  // set while its render context draws here
  // Set by mpv's render thread when a redraw request is queued, cleared on
  // the GUI thread when it is handled: at most one request in the queue.
  std::atomic<bool> updatePending_{false};
  bool glReady_ = false;
};

}  // namespace quorvex
