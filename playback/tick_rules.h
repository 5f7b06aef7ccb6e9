// The arithmetic of the position tick and of the synchronisation offset, and
// the status texts built from it.
// Every floating-point expression is evaluated in extended precision in the
// order written and rounded to the nearest integer, halves to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// a + b, held at the ends of the 32-bit range instead of wrapping around.
int32_t AddFrames(int32_t a, int32_t b);

// The synchronisation offset in milliseconds changed by one of the dialog's
// steps: value + step. The offset has no bounds of its own; a step that would
// leave the 32-bit range stops at its end rather than wrapping to the
// opposite sign.
int32_t SteppedOffset(int32_t value, int32_t step);

// frames / rate: whole seconds for the clock text.
int32_t SecondsAt(int32_t frames, double rate);

// milliseconds / 1000 * rate: the synchronisation offset in frames.
int32_t OffsetFrames(int32_t milliseconds, double rate);

// frames / rate * 1000: the movie time handed to the bitmap-subtitle library.
int32_t MillisecondsAt(int32_t frames, double rate);

// The positions one tick works with, from the library's frame number.
struct TickPositions {
  int32_t TrackPosition = 0;   // the library's frame, for the track bar
  int32_t ShownPosition = 0;   // plus the continued-play offset, for the status text
  bool ShowsClock = false;     // the rate allows a clock text
  int32_t LookupPosition = 0;  // plus the synchronisation offset, for the subtitle
};
// frameScale (frame-numbered cues only; 1 otherwise): the subtitle frame
// looked up is the movie frame / frameScale, then the offset is added.
TickPositions ComputeTickPositions(int32_t libraryFrame, int32_t frameOffset,
                                   int32_t syncMilliseconds, double rate, double frameScale = 1.0);

// "150/0:0:6": the frame number, "/", the clock text of frames / rate.
std::string PositionText(int32_t frames, double rate);
// "23.976fps"
std::string FrameRateText(double rate, std::string_view decimalSeparator);
// "640*480"
std::string PictureSizeText(int32_t width, int32_t height);
