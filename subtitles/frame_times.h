// Clock-timed cue times (milliseconds) against frame numbers at a frame rate.
#pragma once

#include <cstdint>

// t x rate / 1000 in extended precision, rounded to the nearest frame,
// halves to even, held within the 32-bit range. 2147483647, an end that
// never comes, stays 2147483647 at every rate: beyond every position.
int32_t FrameOfTime(int32_t milliseconds, double rate);

// The times, in milliseconds, whose frame (FrameOfTime) is frame: First to
// Last, both included. First > Last when no time falls on that frame. A
// bound past the 32-bit range means that no time below it (or above it)
// maps to a later (or an earlier) frame.
struct TimeWindow {
  int64_t First;
  int64_t Last;
};
TimeWindow TimesOfFrame(int32_t frame, double rate);
