// Test-only controls of QuorvexDll, in the tests' copy of the library
// (QuorvexDllTesting) and not in the installed one. The program never calls
// these; tests use them to play without video and sound devices and without
// waiting for the clock. Each call applies from the next PlayFile on (the
// playback engine is restarted).
#pragma once

#include <stdbool.h>

#include "libraries.h"

#ifdef __cplusplus
extern "C" {
#endif

// No video output, no sound output; untimed: frames as fast as they decode.
QV_EXPORT void QuorvexDllUseNullOutputs(bool untimed);
// Back to the outputs picked from the Qt platform.
QV_EXPORT void QuorvexDllUsePlatformOutputs(void);

#ifdef __cplusplus
}
#endif
