// One mpv player instance with the settings the program needs: no mpv
// subtitles or on-screen display (the program draws subtitles itself), exact
// frame seeks, and the outputs chosen for the platform.
#pragma once

#include <mpv/client.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "output_choice.h"

namespace quorvex {

class MpvSession {
 public:
  // nullptr when mpv cannot be started.
  static std::unique_ptr<MpvSession> Create(const OutputChoice& outputs);
  ~MpvSession();
  MpvSession(const MpvSession&) = delete;
  MpvSession& operator=(const MpvSession&) = delete;

  mpv_handle* Handle() const { return mpv_; }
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
  // The next waiting event, without waiting; MPV_EVENT_NONE when none is.
  const mpv_event& NextEvent();

 private:
  MpvSession(mpv_handle* mpv, const OutputChoice& outputs) : mpv_(mpv), outputs_(outputs) {}

  mpv_handle* mpv_;
  OutputChoice outputs_;
};

}  // namespace quorvex
