/*
 * Tests the helpers that turn frame rates and times into frame numbers: the rate in whole
 * thousandths, the movie's length in frames, the frame shown at a time, and the time to seek to
 * for a frame. Zero, negative, NaN and infinite inputs are expected to give 0, and huge results to
 * stop at the 32-bit maximum.
 */
#include "frame_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvex;

TEST(FrameScale, RateInThousandths) {
  EXPECT_EQ(MilliFramesPerSecond(25.0), 25000);
  EXPECT_EQ(MilliFramesPerSecond(24000.0 / 1001), 23976);
  EXPECT_EQ(MilliFramesPerSecond(30000.0 / 1001), 29970);
  EXPECT_EQ(MilliFramesPerSecond(0), 0);
  EXPECT_EQ(MilliFramesPerSecond(-25), 0);
  EXPECT_EQ(MilliFramesPerSecond(std::nan("")), 0);
  EXPECT_EQ(MilliFramesPerSecond(std::numeric_limits<double>::infinity()), 0);
}

TEST(FrameScale, LengthPrefersTheContainerCount) {
  EXPECT_EQ(LengthInFrames(251, 10.0, 25), 251);
  // With no container count, the length is duration times rate: 10 s at 25 fps gives 250.
  EXPECT_EQ(LengthInFrames(0, 10.0, 25), 250);
  EXPECT_EQ(LengthInFrames(0, 2.002, 24000.0 / 1001), 48);
  EXPECT_EQ(LengthInFrames(0, std::nullopt, 25), 0);
  EXPECT_EQ(LengthInFrames(0, 10.0, 0), 0);
  EXPECT_EQ(LengthInFrames(0, -1.0, 25), 0);
  // 2^40 frames do not fit in 32 bits, so the length stops at the int32 maximum.
  EXPECT_EQ(LengthInFrames(int64_t{1} << 40, std::nullopt, 25), std::numeric_limits<int32_t>::max());
}

TEST(FrameScale, LengthCoversTheLastFrameTheTimestampsSpan) {
  struct Row {
    const char* name;
    std::optional<double> duration, span;
    double fps;
    int32_t length;
  } rows[] = {
      {"no sound: duration ends where the last frame starts", 3.96, 3.96, 25, 100},
      {"no sound, duration known short", 3.92, 3.96, 25, 100},
      {"sound covers the last frame", 4.0, 3.96, 25, 100},
      {"sound longer than the picture", 6.0, 3.96, 25, 150},
      {"span only", std::nullopt, 99 * 1001 / 30000.0, 30000.0 / 1001, 100},
      {"one frame", 0.0, 0.0, 25, 1},
      {"span not known", 3.96, std::nullopt, 25, 99},
      {"span not a number", 3.96, std::nan(""), 25, 99},
      {"negative span", 3.96, -1.0, 25, 99},
      {"no rate", 3.96, 3.96, 0, 0},
  };
  // The rows expect the larger of duration × rate and span × rate + 1. A span of 3.96 s at 25 fps
  // gives 99 + 1 = 100, which covers the frame starting at the span's end. A 6 s duration gives
  // 150 instead.
  for (const Row& r : rows) EXPECT_EQ(LengthInFrames(0, r.duration, r.fps, r.span), r.length) << r.name;
  EXPECT_EQ(LengthInFrames(50, 3.96, 25, 3.96), 50) << "the container's count comes first";
}

TEST(FrameScale, FrameAtTimeRoundsAndStaysInsideTheMovie) {
  struct Row {
    double seconds, fps;
    int32_t length, frame;
  } rows[] = {
      {0.0, 25, 250, 0},         {0.04, 25, 250, 1},       {0.059, 25, 250, 1},  {0.061, 25, 250, 2},
      {9.96, 25, 250, 249},      {10.5, 25, 250, 249},     {-0.3, 25, 250, 0},   {100 * 1001 / 30000.0, 30000.0 / 1001, 600, 100},
      {5.0, 25, 0, 125},         {1.0, 0, 250, 0},         {std::nan(""), 25, 250, 0},
      // Exact halves go to the even frame; times beyond the 32-bit range hold at its end.
      {1.25, 2, 0, 2},           {1.75, 2, 0, 4},          {1e300, 25, 0, std::numeric_limits<int32_t>::max()},
      {3e9, 1, 0, std::numeric_limits<int32_t>::max()},
  };
  // Times round to the nearest frame: 0.059 s at 25 fps is 1.475, giving 1, and 0.061 s is 1.525,
  // giving 2. A length of 0 sets no upper bound, so 5 s gives 125.
  for (const Row& r : rows) EXPECT_EQ(FrameAtTime(r.seconds, r.fps, r.length), r.frame) << r.seconds;
}

TEST(FrameScale, SeekTargetLandsInsideTheWantedFrame) {
  const double rates[] = {25.0, 24000.0 / 1001, 30000.0 / 1001};
  for (double fps : rates) {
    for (int32_t frame : {1, 2, 100, 249}) {
      // At 25 fps, frame 100's target must fall between 3.965 and 4.0 s. FrameAtTime must also map
      // it back to 100.
      const double target = SeekTargetSeconds(frame, fps, 250);
      EXPECT_LT(target, frame / fps) << "before the frame's own start";
      EXPECT_GT(target, (frame - 1) / fps + 0.005) << "well after the previous frame";
      EXPECT_EQ(FrameAtTime(target, fps, 250), frame);
    }
    EXPECT_EQ(SeekTargetSeconds(0, fps, 250), 0);
    EXPECT_EQ(SeekTargetSeconds(-3, fps, 250), 0);
    // Frames past the end seek like the last frame, 249.
    EXPECT_EQ(SeekTargetSeconds(1000, fps, 250), SeekTargetSeconds(249, fps, 250));
  }
  EXPECT_EQ(SeekTargetSeconds(10, 0, 250), 0);
}
