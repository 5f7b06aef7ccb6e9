// Which outputs mpv plays to. The program never chooses: the library picks
// them from the Qt platform in use, and tests may override the choice through
// test_options.h.
#pragma once

#include <string_view>

namespace quorvex {

struct OutputChoice {
  bool video = true;     // draw through the render API into the GL window; false: no video output
  bool audio = true;     // the default sound output; false: no sound output
  bool untimed = false;  // play as fast as frames decode (tests only)
};

// Platforms without a window system (offscreen, minimal) get null outputs:
// there is no GL surface to draw into.
OutputChoice ChooseOutputs(std::string_view qtPlatform);

}  // namespace quorvex
