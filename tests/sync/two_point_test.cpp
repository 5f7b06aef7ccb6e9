// Synchronising by hand: the solve of one and two marks, and the cue a
// mark takes.
#include <gtest/gtest.h>

#include <cmath>

#include "two_point.h"

namespace {

using Kind = MarkSolution::Kind;
constexpr double kHour = 3600000;

// The movie time a cue time shows at under a solution.
double ShownAt(const MarkSolution& s, double cueMs) { return (cueMs - s.OffsetMs) * s.Speed; }

}  // namespace

TEST(SolveMarks, MarksGiveTheTimingThatShowsTheirCuesAtTheirMoments) {
  const double ntsc = 24000.0 / 1001.0;
  const struct {
    const char* name;
    std::vector<SyncMark> marks;
    double currentSpeed;
    Kind what;
    int32_t offset;
    double speed;
  } cases[] = {
      {"one mark, subtitle 2 s late", {{62000, 60000}}, 1.0, Kind::Offset, 2000, 1.0},
      {"one mark, subtitle early: negative offset", {{58500, 60000}}, 1.0, Kind::Offset, -1500, 1.0},
      {"one mark keeps a speed chosen before", {{25000, 24000}}, 24.0 / 25.0, Kind::Offset, 0, 24.0 / 25.0},
      {"two marks, offset only", {{602000, 600000}, {3002000, 3000000}}, 1.0, Kind::OffsetAndSpeed, 2000, 1.0},
      {"two marks, speed only: 23.976 subtitle on a 25 fps movie",
       {{600000 * 25 / ntsc, 600000}, {3000000 * 25 / ntsc, 3000000}}, 1.0, Kind::OffsetAndSpeed, 0, ntsc / 25},
      {"two marks, both: 2 s late and 25/23.976",
       {{2000 + 600000 * 25 / ntsc, 600000}, {2000 + 3000000 * 25 / ntsc, 3000000}}, 1.0, Kind::OffsetAndSpeed, 2000, ntsc / 25},
      {"two marks in either order", {{3002000, 3000000}, {602000, 600000}}, 1.0, Kind::OffsetAndSpeed, 2000, 1.0},
      {"two marks, subtitle early and slow: negative offset",
       {{-4000 + 100000 * 24 / 25.0, 100000}, {-4000 + 900000 * 24 / 25.0, 900000}}, 1.0, Kind::OffsetAndSpeed, -4000, 25 / 24.0},
      {"second mark too close: it alone gives the offset", {{602000, 600000}, {800000, 801000}}, 1.0, Kind::TooClose, -1000, 1.0},
      {"marks against each other: the first stands", {{602000, 600000}, {502000, 3000000}}, 1.0, Kind::Disagree, 2000, 1.0},
      {"the same cue twice: the first stands", {{602000, 600000}, {602000, 3000000}}, 1.0, Kind::Disagree, 2000, 1.0},
      {"a speed beyond twice: the first stands", {{602000, 600000}, {802000, 3000000}}, 1.0, Kind::Disagree, 2000, 1.0},
      {"an offset beyond the 32-bit range", {{3e9, 0}}, 1.0, Kind::OutOfRange, 0, 1.0},
  };
  for (const auto& c : cases) {
    const MarkSolution s = SolveMarks(c.marks, c.currentSpeed, kHour);
    EXPECT_EQ(s.What, c.what) << c.name;
    EXPECT_EQ(s.OffsetMs, c.offset) << c.name;
    EXPECT_NEAR(s.Speed, c.speed, 1e-9) << c.name;
    if (s.What == Kind::OffsetAndSpeed) {
      for (const SyncMark& m : c.marks) EXPECT_NEAR(ShownAt(s, m.CueMs), m.MovieMs, 1.0) << c.name;
    }
  }
}

TEST(SolveMarks, TheTenthOfTheMovieIsTheClosestTwoMarksMayBe) {
  // A 30-minute movie: marks 3 minutes apart solve, 2:59.9 do not.
  const double length = 1800000;
  EXPECT_EQ(SolveMarks({{100000, 100000}, {280000, 280000}}, 1.0, length).What, Kind::OffsetAndSpeed);
  EXPECT_EQ(SolveMarks({{100000, 100000}, {279900, 279900}}, 1.0, length).What, Kind::TooClose);
}

TEST(PickMarkedCue, TakesTheCueShownOrTheNearerOneAcrossAGap) {
  const std::vector<MarkableCue> cues = {{1000, 3000}, {10000, 12000}, {11000, 15000}, {20000, 22000}};
  const struct {
    double now;
    std::optional<size_t> cue;
  } cases[] = {
      {0, 0},         // before the first: the first
      {2000, 0},      // shown now
      {3000, 0},      // its last moment
      {4000, 0},      // just gone: the last shown
      {8000, 1},      // the next starts sooner than the last ended
      {11500, 2},     // two shown: the latest started
      {14000, 2},
      {17400, 2},     // 2.4 s after, 2.6 s before
      {17600, 3},
      {30000, 3},     // after the last: the last
  };
  for (const auto& c : cases) EXPECT_EQ(PickMarkedCue(cues, c.now), c.cue) << c.now;
  EXPECT_EQ(PickMarkedCue({}, 5000), std::nullopt);
}

TEST(PickMarkedCue, ALongCueFarBackStillCountsAsShown) {
  std::vector<MarkableCue> cues = {{0, 100000}};
  for (int i = 1; i <= 10; ++i) cues.push_back({i * 1000.0, i * 1000.0 + 500});
  EXPECT_EQ(PickMarkedCue(cues, 10800), 0u);  // the long cue is still on screen
}
