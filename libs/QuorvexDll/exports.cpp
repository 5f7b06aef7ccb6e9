// The fourteen C functions of the movie playback library. Each forwards to the
// one Player of the process. Nothing thrown inside may cross into the
// caller: a failure leaves the out arguments as they were and answers 0.
#include <QWidget>

#include "libraries.h"
#include "probe_memory.h"
#include "player.h"

using quorvex::Player;

namespace {

template <typename F>
int32_t Guarded(F&& body) {
  try {
    body(Player::Instance());
  } catch (...) {
  }
  return 0;
}

}  // namespace

extern "C" {

int32_t PlayFile(const char* path, QvWindowHandle window) {
  return Guarded([&](Player& p) { p.PlayFile(path, static_cast<QWidget*>(window)); });
}

int32_t PlayMovie(void) {
  return Guarded([](Player& p) { p.PlayMovie(); });
}

int32_t PauseMovie(void) {
  return Guarded([](Player& p) { p.PauseMovie(); });
}

int32_t StopMovie(void) {
  return Guarded([](Player& p) { p.StopMovie(); });
}

int32_t GetDur(int32_t* frames) {
  return Guarded([&](Player& p) {
    if (frames) *frames = p.Duration();
  });
}

int32_t GetPos(int32_t* frame) {
  return Guarded([&](Player& p) {
    if (frame) *frame = p.Position();
  });
}

int32_t SetPos(int32_t frame) {
  return Guarded([&](Player& p) { p.SetPosition(frame); });
}

int32_t GetFrameRate(int32_t* millifps) {
  return Guarded([&](Player& p) {
    if (millifps) *millifps = p.MilliFps();
  });
}

int32_t GetVideoWH(int32_t* width, int32_t* height) {
  return Guarded([&](Player& p) {
    const quorvex::MovieInfo info = p.Info();
    if (width) *width = info.width;
    if (height) *height = info.height;
  });
}

int32_t SizeChange(void) {
  return Guarded([](Player& p) { p.SizeChange(); });
}

int32_t GraphNotify(void) {
  return Guarded([](Player& p) { p.GraphNotify(); });
}

int32_t SetFullScreen(int32_t flag) {
  return Guarded([&](Player& p) { p.SetFullScreen(flag != 0); });
}

int32_t PrepareEngine(void) {
  return Guarded([](Player& p) { p.PrepareEngine(); });
}

int32_t ProbeMovie(const char* path) {
  try {
    return path != nullptr && quorvex::ProbeAndRemember(path) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
