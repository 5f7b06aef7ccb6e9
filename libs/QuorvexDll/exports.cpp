// The twelve C functions of the movie playback library, and the test-only
// output controls. Each forwards to the one Player of the process.
#include <QWidget>

#include "libraries.h"
#include "player.h"
#include "test_options.h"

using quorvex::Player;

extern "C" {

int32_t PlayFile(const char* path, QvWindowHandle window) {
  Player::Instance().PlayFile(path, static_cast<QWidget*>(window));
  return 0;
}

int32_t PlayMovie(void) {
  Player::Instance().PlayMovie();
  return 0;
}

int32_t PauseMovie(void) {
  Player::Instance().PauseMovie();
  return 0;
}

int32_t StopMovie(void) {
  Player::Instance().StopMovie();
  return 0;
}

int32_t GetDur(int32_t* frames) {
  if (frames) *frames = Player::Instance().Duration();
  return 0;
}

int32_t GetPos(int32_t* frame) {
  if (frame) *frame = Player::Instance().Position();
  return 0;
}

int32_t SetPos(int32_t frame) {
  Player::Instance().SetPosition(frame);
  return 0;
}

int32_t GetFrameRate(int32_t* millifps) {
  if (millifps) *millifps = Player::Instance().MilliFps();
  return 0;
}

int32_t GetVideoWH(int32_t* width, int32_t* height) {
  const quorvex::MovieInfo info = Player::Instance().Info();
  if (width) *width = info.width;
  if (height) *height = info.height;
  return 0;
}

int32_t SizeChange(void) {
  Player::Instance().SizeChange();
  return 0;
}

int32_t GraphNotify(void) {
  Player::Instance().GraphNotify();
  return 0;
}

int32_t SetFullScreen(int32_t flag) {
  Player::Instance().SetFullScreen(flag != 0);
  return 0;
}

}  // extern "C"

void QuorvexDllUseNullOutputs(bool untimed) {
  quorvex::OutputChoice outputs;
  outputs.video = false;
  outputs.audio = false;
  outputs.untimed = untimed;
  Player::Instance().OverrideOutputs(outputs);
}

void QuorvexDllUsePlatformOutputs() { Player::Instance().OverrideOutputs(std::nullopt); }
