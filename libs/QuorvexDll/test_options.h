// Test-only controls of QuorvexDll. The program never calls these; tests use
// them to play without video and sound devices and without waiting for the
// clock. Each call applies from the next PlayFile on (the playback engine is
// restarted).
#pragma once

#include "libraries.h"

// No video output, no sound output; untimed: frames as fast as they decode.
QV_EXPORT void QuorvexDllUseNullOutputs(bool untimed);
// Back to the outputs picked from the Qt platform.
QV_EXPORT void QuorvexDllUsePlatformOutputs();
