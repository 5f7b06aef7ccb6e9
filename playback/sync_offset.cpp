/*
 * Steps the synchronisation offset, saturating at the 32-bit ends through AddFrames.
 */
#include "sync_offset.h"

#include "tick_arithmetic.h"

int32_t SteppedOffset(int32_t value, int32_t step) { return AddFrames(value, step); }
