// The library's one frame scale: positions, lengths and seek targets in whole
// frames of the movie's container rate. No Qt, no mpv: the tests call these
// directly.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvex {

// Frame rate in thousandths of a frame per second; 0 when the rate is not a
// usable positive number.
int32_t MilliFramesPerSecond(double fps);

// Length in frames: the container's own frame count when it has one.
// Otherwise the duration times the rate, rounded, but never fewer frames
// than the video's timestamps span: the span from the first frame's time to
// the last one's covers all frames but the last (a movie without sound has a
// duration that ends where its last frame starts). 0 when nothing is known.
int32_t LengthInFrames(int64_t containerFrames, std::optional<double> durationSeconds, double fps,
                       std::optional<double> timestampSpanSeconds = std::nullopt);

// Frame shown at a playback time: the time times the rate, rounded, kept
// within 0 .. length-1 (when the length is known).
int32_t FrameAtTime(double seconds, double fps, int32_t lengthFrames);

// Playback time to seek to so that frame `frame` is the one shown. The frame
// is first kept within 0 .. length-1. The target lies a quarter frame before
// the frame's start, so a timestamp rounded a little late in the container
// still counts as that frame and not the one before it.
double SeekTargetSeconds(int32_t frame, double fps, int32_t lengthFrames);

}  // namespace quorvex
