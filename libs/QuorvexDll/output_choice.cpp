/*
 * Video and sound stay on by default; the offscreen and minimal platforms turn both off.
 */
#include "output_choice.h"

namespace quorvex {

OutputChoice ChooseOutputs(std::string_view qtPlatform) {
  OutputChoice choice;
  if (qtPlatform == "offscreen" || qtPlatform == "minimal") {
    choice.video = false;
    choice.audio = false;
  }
  return choice;
}

}  // namespace quorvex
