// The movie player behind the fourteen C functions: one mpv session, the video
// window, what is known about the movie that is open, and the notifications
// to the program. GUI thread only.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "container_frames.h"
#include "mpv_session.h"
#include "notify_target.h"
#include "output_choice.h"
#include "video_host.h"

class QWidget;

namespace quorvex {

// What is known about the open movie once mpv has loaded it.
struct MovieInfo {
  double fps = 0;       // container rate; 0 when the movie gives none
  int32_t frames = 0;   // length in frames
  int32_t width = 0;
  int32_t height = 0;
};

class Player {
 public:
  static Player& Instance();

  // Starts the playback engine on a thread of its own, so that the first
  // PlayFile finds it ready; returns at once. Needs the application object.
  void PrepareEngine();
  void PlayFile(const char* path, QWidget* panel);
  void PlayMovie();
  void PauseMovie();
  void StopMovie();
  int32_t Duration() const { return info_.frames; }
  int32_t Position();
  void SetPosition(int32_t frame);
  int32_t MilliFps() const;
  MovieInfo Info() const { return info_; }
  void SizeChange();
  void GraphNotify();
  void SetFullScreen(bool on);

  // Tests: fixed outputs instead of those of the Qt platform (nullopt: back
  // to the platform's). The engine restarts at the next PlayFile.
  void OverrideOutputs(std::optional<OutputChoice> outputs);

 private:
  Player() = default;
  OutputChoice ChosenOutputs() const;
  void HookShutdown();
  bool EnsureSession();
  void Shutdown();
  bool Load();
  void ReadMovieInfo(const ContainerFrames& container);
  void HandleEvent(SessionEvent event);
  static void OnWakeup(void* self);

  std::unique_ptr<MpvSession> session_;
  // The engine being started by PrepareEngine, until a PlayFile takes it.
  std::future<std::unique_ptr<MpvSession>> starting_;
  std::optional<OutputChoice> override_;
  VideoHost host_;
  NotifyTarget notify_;
  std::string path_;    // the movie last handed to PlayFile
  bool loaded_ = false;  // a movie is open (playing or paused)
  MovieInfo info_;
  // Seconds from mpv's zero (the container's start) to the first picture.
  double videoLead_ = 0;
  int32_t lastPos_ = 0;
  bool shutdownHooked_ = false;
  bool videoFallback_ = false;  // video wanted but no GL renderer: playing to vo=null
};

}  // namespace quorvex
