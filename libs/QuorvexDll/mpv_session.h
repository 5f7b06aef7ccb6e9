// One mpv player instance with the settings the program needs: no mpv
// subtitles or on-screen display (the program draws subtitles itself), exact
// frame seeks, and the outputs chosen for the platform. It is the library's
// one user of libmpv: the client calls and the render context that draws the
// video into the GL window.
#pragma once

#include <mpv/client.h>
#include <mpv/render.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "output_choice.h"

namespace quorvex {

// What the player needs to know of one of mpv's events.
enum class SessionEvent {
  None,         // no event waiting
  MovieEnded,   // the file played to its end or stopped on an error
  Other,
};

class MpvSession {
 public:
  // nullptr when mpv cannot be started. Any thread; the process's numbers
  // must be read in the C locale (LC_NUMERIC "C") already.
  static std::unique_ptr<MpvSession> Create(const OutputChoice& outputs);
  ~MpvSession();
  MpvSession(const MpvSession&) = delete;
  MpvSession& operator=(const MpvSession&) = delete;

  const OutputChoice& Outputs() const { return outputs_; }

  // Replaces whatever plays with `path`, unpaused, and waits until mpv has
  // opened it (true) or given up on it (false), at most `timeout`. Events of
  // the file being replaced are dropped: its end is not the new movie's end.
  bool LoadAndWait(const std::string& path, std::chrono::milliseconds timeout);

  bool Command(std::initializer_list<const char*> args);
  bool SetString(const char* name, const char* value);
  std::optional<double> DoubleProperty(const char* name) const;
  std::optional<int64_t> IntProperty(const char* name) const;
  bool SetFlag(const char* name, bool value);

  // mpv calls `callback` on one of its own threads when events are waiting;
  // nullptr clears it. The callback only passes the news on.
  void SetWakeup(void (*callback)(void*), void* context);
  // The next waiting event, without waiting; SessionEvent::None when none is.
  SessionEvent NextEvent();

  // The render context: mpv draws the video with OpenGL into whatever GL
  // context is current when these are called (the video window's). All of
  // them run on the GUI thread with that context current, except
  // SetRenderUpdate. It must exist before a file is loaded, or mpv plays the
  // file without video, and must be freed before the session is destroyed.
  //
  // Creates it, resolving GL functions through `getProcAddress`; false (and
  // a warning) when mpv refuses.
  bool CreateRender(void* (*getProcAddress)(void* context, const char* name));
  bool HasRender() const { return render_ != nullptr; }
  // mpv calls `callback` on its render thread when a redraw may be needed;
  // nullptr clears it. The callback only passes the news on.
  void SetRenderUpdate(void (*callback)(void*), void* context);
  // Called when the update callback's news arrives on the GUI thread: true
  // when a new frame waits to be drawn.
  bool RenderFrameWanted();
  // Draws the current frame into framebuffer `fbo` of `width` x `height`
  // pixels, without waiting for the frame's display time.
  void Render(int fbo, int width, int height);
  // Tells mpv the drawn frame is on screen.
  void ReportSwap();
  // Clears the update callback, then frees the context: once this returns no
  // update callback runs any more.
  void FreeRender();

 private:
  MpvSession(mpv_handle* mpv, const OutputChoice& outputs) : mpv_(mpv), outputs_(outputs) {}

  mpv_handle* mpv_;
  mpv_render_context* render_ = nullptr;
  OutputChoice outputs_;
};

}  // namespace quorvex
