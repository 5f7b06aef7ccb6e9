// The synchronisation offset in milliseconds, changed by the dialog's steps.
#pragma once

#include <cstdint>

// value + step. The offset has no bounds of its own; a step that would
// leave the 32-bit range stops at its end rather than wrapping to the
// opposite sign.
int32_t SteppedOffset(int32_t value, int32_t step);
