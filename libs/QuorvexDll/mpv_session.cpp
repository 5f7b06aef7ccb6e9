#include "mpv_session.h"

#include <mpv/render_gl.h>

#include <QtGlobal>
#include <vector>

namespace quorvex {
namespace {

struct Option {
  const char* name;
  const char* value;
};

// Settings every session gets.
constexpr Option kCommonOptions[] = {
    {"config", "no"},                  // no user configuration: the program behaves the same everywhere
    {"idle", "yes"},                   // stay alive with nothing loaded (after Stop and at the end)
    {"keep-open", "no"},               // the end of the movie ends the file (reported as the end)
    {"terminal", "no"},                // mpv's messages stay out of the program's terminal
    {"msg-level", "all=no"},
    {"gpu-hwdec-interop", "no"},       // no hardware decoding: no probing of GPU drivers (libcuda, ...)
    {"input-default-bindings", "no"},  // keys belong to the program
    {"input-vo-keyboard", "no"},
    {"osc", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"sub-auto", "no"},                // the program loads and draws the subtitles itself
    {"sid", "no"},
    {"osd-level", "0"},
    {"audio-display", "no"},           // cover art is not a movie picture
    {"hr-seek", "yes"},
    {"hr-seek-demuxer-offset", "1"},   // without it MPEG files land on the next keyframe
    {"pause", "no"},
    // The video thread waits for a frame's display time before handing it
    // over, so drawing it on the GUI thread never has to wait.
    {"video-timing-offset", "0"},
};

std::vector<Option> OutputOptions(const OutputChoice& outputs) {
  std::vector<Option> options;
  options.push_back({"vo", outputs.video ? "libmpv" : "null"});
  if (!outputs.audio) options.push_back({"ao", "null"});
  if (outputs.untimed) {
    options.push_back({"untimed", "yes"});
    options.push_back({"ao-null-untimed", "yes"});
  }
  return options;
}

}  // namespace

std::unique_ptr<MpvSession> MpvSession::Create(const OutputChoice& outputs) {
  mpv_handle* mpv = mpv_create();
  if (!mpv) return nullptr;
  for (const Option& option : kCommonOptions) {
    const int rc = mpv_set_option_string(mpv, option.name, option.value);
    if (rc < 0) qWarning("QuorvexDll: mpv option %s: %s", option.name, mpv_error_string(rc));
  }
  for (const Option& option : OutputOptions(outputs)) {
    const int rc = mpv_set_option_string(mpv, option.name, option.value);
    if (rc < 0) qWarning("QuorvexDll: mpv option %s: %s", option.name, mpv_error_string(rc));
  }
  // Mesa's software GL (no GPU, virtual X servers) is refused unless allowed.
  mpv_set_option_string(mpv, "gpu-sw", "yes");
  const int rc = mpv_initialize(mpv);
  if (rc < 0) {
    qWarning("QuorvexDll: mpv did not start: %s", mpv_error_string(rc));
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  return std::unique_ptr<MpvSession>(new MpvSession(mpv, outputs));
}

MpvSession::~MpvSession() { mpv_terminate_destroy(mpv_); }

bool MpvSession::LoadAndWait(const std::string& path, std::chrono::milliseconds timeout) {
  SetFlag("pause", false);
  if (!Command({"loadfile", path.c_str(), "replace"})) return false;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  // Commands run in order, so the first START_FILE after loadfile is ours;
  // END_FILE events before it belong to the file being replaced.
  std::optional<int64_t> entry;
  while (true) {
    const auto left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) break;
    const mpv_event* event = mpv_wait_event(mpv_, left);
    switch (event->event_id) {
      case MPV_EVENT_NONE:
        break;
      case MPV_EVENT_START_FILE:
        if (!entry) entry = static_cast<const mpv_event_start_file*>(event->data)->playlist_entry_id;
        break;
      case MPV_EVENT_FILE_LOADED:
        if (entry) return true;
        break;
      case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event->data);
        if (entry && end->playlist_entry_id == *entry) return false;
        break;
      }
      default:
        break;
    }
    if (event->event_id == MPV_EVENT_SHUTDOWN) return false;
  }
  // Neither opened nor failed in time: give up on it.
  Command({"stop"});
  return false;
}

bool MpvSession::Command(std::initializer_list<const char*> args) {
  std::vector<const char*> argv(args);
  argv.push_back(nullptr);
  const int rc = mpv_command(mpv_, argv.data());
  return rc >= 0;
}

std::optional<double> MpvSession::DoubleProperty(const char* name) const {
  double value = 0;
  if (mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &value) < 0) return std::nullopt;
  return value;
}

std::optional<int64_t> MpvSession::IntProperty(const char* name) const {
  int64_t value = 0;
  if (mpv_get_property(mpv_, name, MPV_FORMAT_INT64, &value) < 0) return std::nullopt;
  return value;
}

bool MpvSession::SetString(const char* name, const char* value) {
  return mpv_set_property_string(mpv_, name, value) >= 0;
}

void MpvSession::SetWakeup(void (*callback)(void*), void* context) {
  mpv_set_wakeup_callback(mpv_, callback, context);
}

SessionEvent MpvSession::NextEvent() {
  const mpv_event* event = mpv_wait_event(mpv_, 0);
  if (event->event_id == MPV_EVENT_NONE) return SessionEvent::None;
  if (event->event_id != MPV_EVENT_END_FILE) return SessionEvent::Other;
  const auto* end = static_cast<const mpv_event_end_file*>(event->data);
  const bool ended = end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_ERROR;
  return ended ? SessionEvent::MovieEnded : SessionEvent::Other;
}

bool MpvSession::SetFlag(const char* name, bool value) {
  int flag = value ? 1 : 0;
  return mpv_set_property(mpv_, name, MPV_FORMAT_FLAG, &flag) >= 0;
}

bool MpvSession::CreateRender(void* (*getProcAddress)(void* context, const char* name)) {
  if (render_) return true;
  mpv_opengl_init_params glInit{getProcAddress, nullptr};
  int advanced = 0;  // rendering happens on the GUI thread: no advanced control
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
      {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  const int rc = mpv_render_context_create(&render_, mpv_, params);
  if (rc < 0) {
    render_ = nullptr;
    qWarning("QuorvexDll: no video renderer: %s", mpv_error_string(rc));
    return false;
  }
  return true;
}

void MpvSession::SetRenderUpdate(void (*callback)(void*), void* context) {
  if (render_) mpv_render_context_set_update_callback(render_, callback, context);
}

bool MpvSession::RenderFrameWanted() {
  return render_ && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME);
}

void MpvSession::Render(int fbo, int width, int height) {
  if (!render_) return;
  mpv_opengl_fbo target{fbo, width, height, 0};
  int flipY = 1;
  // Never wait here for the frame's display time: this is the GUI thread,
  // which also calls mpv's client functions and runs dialogs' event loops,
  // so it must not wait on mpv's video thread. mpv's video thread does that
  // waiting itself (video-timing-offset is 0).
  int blockForTargetTime = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &target},
      {MPV_RENDER_PARAM_FLIP_Y, &flipY},
      {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(render_, params);
}

void MpvSession::ReportSwap() {
  if (render_) mpv_render_context_report_swap(render_);
}

void MpvSession::FreeRender() {
  if (!render_) return;
  // Freeing the render context waits for a running update callback, so
  // clearing the callback first means none runs after this returns.
  mpv_render_context_set_update_callback(render_, nullptr, nullptr);
  mpv_render_context_free(render_);
  render_ = nullptr;
}

}  // namespace quorvex
