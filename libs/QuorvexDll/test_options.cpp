// The test-only output controls: built into the tests' copy of the library
// only, never into the installed one.
#include "test_options.h"

#include "player.h"

using quorvex::Player;

extern "C" {

void QuorvexDllUseNullOutputs(bool untimed) {
  try {
    quorvex::OutputChoice outputs;
    outputs.video = false;
    outputs.audio = false;
    outputs.untimed = untimed;
    Player::Instance().OverrideOutputs(outputs);
  } catch (...) {
  }
}

void QuorvexDllUsePlatformOutputs(void) {
  try {
    Player::Instance().OverrideOutputs(std::nullopt);
  } catch (...) {
  }
}

}  // extern "C"
