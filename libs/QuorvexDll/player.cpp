#include "player.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <charconv>
#include <clocale>

#include "container_frames.h"
#include "frame_scale.h"
#include "probe_memory.h"
#include "window_class.h"
#include "window_message.h"
#include "window_messages.h"

namespace quorvex {
namespace {

// Longest wait for mpv to open or refuse a file.
constexpr std::chrono::milliseconds kLoadTimeout{10000};

}  // namespace

Player& Player::Instance() {
  static Player* player = new Player;  // lives as long as the process; mpv is closed with the application
  return *player;
}

OutputChoice Player::ChosenOutputs() const {
  return override_ ? *override_ : ChooseOutputs(QGuiApplication::platformName().toStdString());
}

void Player::HookShutdown() {
  if (shutdownHooked_) return;
  // Closes mpv while Qt still stands, before the application object is gone.
  qAddPostRoutine([] { Player::Instance().Shutdown(); });
  shutdownHooked_ = true;
}

void Player::PrepareEngine() {
  if (session_ || starting_.valid() || !QCoreApplication::instance()) return;
  HookShutdown();
  // mpv parses numbers with the C library and refuses to start otherwise;
  // the locale is the process's, set here on the GUI thread.
  std::setlocale(LC_NUMERIC, "C");
  starting_ = std::async(std::launch::async, [outputs = ChosenOutputs()] { return MpvSession::Create(outputs); });
}

bool Player::EnsureSession() {
  if (session_) return true;
  if (!QCoreApplication::instance()) return false;
  HookShutdown();
  if (starting_.valid()) {
    session_ = starting_.get();
  } else {
    std::setlocale(LC_NUMERIC, "C");
    session_ = MpvSession::Create(ChosenOutputs());
  }
  if (!session_) return false;
  videoFallback_ = false;
  session_->SetWakeup(&Player::OnWakeup, this);
  return true;
}

void Player::Shutdown() {
  // An engine still being started is waited for and closed with the rest.
  if (starting_.valid()) session_ = starting_.get();
  if (session_) {
    session_->SetWakeup(nullptr, nullptr);
    host_.Destroy();  // frees the render context, which must go before the mpv core
    session_.reset();
  } else {
    host_.Destroy();
  }
  notify_.Set(nullptr);
  loaded_ = false;
  info_ = {};
  videoLead_ = 0;
  lastPos_ = 0;
}

void Player::OverrideOutputs(std::optional<OutputChoice> outputs) {
  override_ = outputs;
  Shutdown();
}

// mpv's thread: only post the notification.
void Player::OnWakeup(void* self) { static_cast<Player*>(self)->notify_.Post(); }

void Player::PlayFile(const char* path, QWidget* panel) {
  path_ = path ? path : "";
  if (!EnsureSession()) {
    loaded_ = false;
    info_ = {};
    return;
  }
  notify_.Set(panel);
  if (session_->Outputs().video && panel) {
    VideoWindow* window = host_.ShowIn(panel);
    const bool drawing = window && (window->HasRenderer() || window->AttachRenderer(*session_));
    // Without a GL renderer the movie still plays, with its sound and its
    // positions, rather than losing its video track and with it its rate.
    if (drawing == videoFallback_) {
      videoFallback_ = !drawing;
      session_->SetString("vo", drawing ? "libmpv" : "null");
    }
  }
  Load();
}

bool Player::Load() {
  loaded_ = false;
  info_ = {};
  videoLead_ = 0;
  lastPos_ = 0;
  if (path_.empty()) {
    session_->Command({"stop"});
    return false;
  }
  // What the container tells of the frames is read while mpv opens the
  // file, unless the movie's probe kept it.
  const std::optional<ContainerFrames> remembered = RememberedFrames(path_);
  std::future<ContainerFrames> reading;
  if (!remembered) reading = std::async(std::launch::async, [path = path_] { return ReadContainerFrames(path); });
  loaded_ = session_->LoadAndWait(path_, kLoadTimeout);
  if (loaded_) {
    ReadMovieInfo(remembered ? *remembered : reading.get());
  } else {
    // Also drops what mpv may have queued instead, such as the entries of a
    // playlist file: a file that is not a movie plays nothing.
    session_->Command({"stop"});
  }
  // Anything mpv reported meanwhile is handled through GraphNotify.
  notify_.Post();
  return loaded_;
}

void Player::ReadMovieInfo(const ContainerFrames& container) {
  info_ = {};
  const bool hasVideo = session_->IntProperty("current-tracks/video/id").has_value();
  if (!hasVideo) return;
  info_.fps = session_->DoubleProperty("container-fps").value_or(0);
  info_.width = static_cast<int32_t>(session_->IntProperty("width").value_or(0));
  info_.height = static_cast<int32_t>(session_->IntProperty("height").value_or(0));
  videoLead_ = container.videoLead;
  // mpv's duration runs from the container's start; the frames from the first picture.
  std::optional<double> duration = session_->DoubleProperty("duration");
  if (duration) *duration -= videoLead_;
  info_.frames = LengthInFrames(container.count, duration, info_.fps, container.timestampSpan);
}

void Player::PlayMovie() {
  if (loaded_ || path_.empty()) return;
  if (!EnsureSession()) return;
  Load();
}

void Player::PauseMovie() {
  if (session_ && loaded_) session_->Command({"cycle", "pause"});
}

void Player::StopMovie() {
  if (!session_) return;
  session_->Command({"stop"});
  loaded_ = false;
}

int32_t Player::Position() {
  if (!session_ || !loaded_) return lastPos_;
  if (const auto seconds = session_->DoubleProperty("time-pos"))
    lastPos_ = FrameAtTime(*seconds - videoLead_, info_.fps, info_.frames);
  return lastPos_;
}

void Player::SetPosition(int32_t frame) {
  if (!session_ || !loaded_ || info_.fps <= 0) return;
  // Written without the locale: a decimal comma would not parse as seconds.
  char target[64] = {};
  std::to_chars(target, target + sizeof target - 1,
                SeekTargetSeconds(frame, info_.fps, info_.frames) + videoLead_, std::chars_format::fixed, 6);
  session_->Command({"seek", target, "absolute+exact"});
}

int32_t Player::MilliFps() const { return MilliFramesPerSecond(info_.fps); }

void Player::SizeChange() { host_.Fit(); }

void Player::SetFullScreen(bool on) { host_.SetFullScreen(on); }

void Player::GraphNotify() {
  if (!session_) return;
  notify_.Acknowledge();
  while (true) {
    const SessionEvent event = session_->NextEvent();
    if (event == SessionEvent::None) break;
    HandleEvent(event);
  }
}

void Player::HandleEvent(SessionEvent event) {
  if (event != SessionEvent::MovieEnded || !loaded_) return;
  // The movie has ended: the position stays on its last frame. A full-screen
  // picture goes back into the panel, as the program shows its main window
  // again for the end; an empty full-screen window would hide it.
  loaded_ = false;
  if (info_.frames > 0) lastPos_ = info_.frames - 1;
  host_.SetFullScreen(false);
  if (QWidget* main = FindProgramMainWindow()) PostWindowMessage(main, WM_STOPPLAYBACK);
}

}  // namespace quorvex
