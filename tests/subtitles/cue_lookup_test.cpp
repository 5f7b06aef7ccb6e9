#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "subtitle_state.h"

namespace {

struct Cue {
  int32_t start;
  int32_t end;
  std::string text;
};

SubtitleState StateWith(const std::vector<Cue>& cues, bool timeBased = false, double rate = 25) {
  SubtitleState state;
  state.TimeBased = timeBased;
  state.FrameRate = rate;
  for (const auto& c : cues) state.Cues.Append({c.start, c.end, c.text});
  return state;
}

struct Probe {
  int32_t position;
  std::string text;
};

void ExpectLookups(SubtitleState& state, const std::vector<Probe>& probes) {
  for (const auto& p : probes) {
    state.ResetCache();
    EXPECT_EQ(state.CueTextAt(p.position), p.text) << "at " << p.position;
  }
}

TEST(CueList, KeepsTimesAndTextsInOrder) {
  CueList cues;
  cues.Append({1, 2, "one"});
  cues.Append({5, -1, ""});
  cues.Append({3, 4, std::string("a\0b", 3)});
  cues.AppendToLastText("\r\nmore");
  cues.SetEndTime(1, 9);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].Text, "one");
  EXPECT_EQ(cues[1].StartTime, 5);
  EXPECT_EQ(cues[1].EndTime, 9);
  EXPECT_EQ(cues[1].Text, "");
  EXPECT_EQ(cues[2].Text, std::string("a\0b\r\nmore", 9));
  cues.Clear();
  EXPECT_TRUE(cues.empty());
}

TEST(ToFrames, FrameNumbersStayAndMillisecondsRoundHalfToEven) {
  SubtitleState state;
  state.FrameRate = 25;
  EXPECT_EQ(state.ToFrames(7), 7);
  state.TimeBased = true;
  const struct {
    double rate;
    int32_t ms;
    int32_t frame;
  } cases[] = {{25, 2000, 50},      {23.976, 1000, 24},   {29.97, 10000, 300},        {12.5, 1000, 12},
               {12.5, 3000, 38},    {25, -1000, -25},     {0, 1000, 0},               {25, 20, 0},
               {25, 60, 2},         {25, 1234, 31},       {25, 2147483647, 53687091},
               {1e6, 2147483647, 2147483647},             {1e6, -2147483647 - 1, -2147483647 - 1}};
  for (const auto& c : cases) {
    state.FrameRate = c.rate;
    EXPECT_EQ(state.ToFrames(c.ms), c.frame) << c.ms << " ms at " << c.rate;
  }
}

TEST(CueTextAt, EmptyListGivesEmptyTextAndLeavesTheCache) {
  SubtitleState state;
  state.CacheStart = 1;
  state.CacheEnd = 9;
  state.CacheText = "kept";
  EXPECT_EQ(state.CueTextAt(5), "");
  EXPECT_EQ(state.CacheText, "kept");
  EXPECT_EQ(state.CacheEnd, 9);
}

TEST(CueTextAt, FrameNumberedCuesIncludeBothEnds) {
  SubtitleState one = StateWith({{10, 20, "A"}});
  ExpectLookups(one, {{9, ""}, {10, "A"}, {15, "A"}, {20, "A"}, {21, ""}});

  SubtitleState three = StateWith({{10, 20, "A"}, {30, 40, "B"}, {50, 60, "C"}});
  ExpectLookups(three, {{55, "C"}, {25, ""}, {45, ""}, {60, "C"}, {61, ""}, {0, ""}, {10, "A"}, {40, "B"}});

  SubtitleState touching = StateWith({{10, 20, "first"}, {20, 30, "second"}});
  ExpectLookups(touching, {{20, "first"}, {21, "second"}, {30, "second"}});

  SubtitleState openEnd = StateWith({{10, -1, "never"}});
  ExpectLookups(openEnd, {{-1, ""}, {10, ""}, {11, ""}});
}

TEST(CueTextAt, BisectionProbeOrderDecidesOverlapsAndDisorder) {
  // Five overlapping cues covering 25: the first probe (index 2) wins.
  SubtitleState overlap = StateWith({{0, 100, "0"}, {10, 100, "1"}, {20, 100, "2"}, {24, 100, "3"}, {25, 100, "4"}});
  ExpectLookups(overlap, {{25, "2"}, {5, "0"}, {22, "2"}, {24, "2"}});
  // Out of order: 25 lies in cue 2, which the bisection never probes.
  SubtitleState disorder = StateWith({{0, 10, "A"}, {50, 60, "B"}, {20, 30, "C"}, {70, 80, "D"}});
  ExpectLookups(disorder, {{5, "A"}, {25, ""}, {55, "B"}, {75, "D"}});
}

TEST(CueTextAt, CacheAnswersStrictlyInsideTheRangeOnly) {
  SubtitleState state = StateWith({{10, 20, "A"}, {30, 40, "B"}});
  EXPECT_EQ(state.CueTextAt(15), "A");
  EXPECT_EQ(state.CacheStart, 10);
  EXPECT_EQ(state.CacheEnd, 20);
  EXPECT_EQ(state.CacheText, "A");

  // A stale cache shows that 16 is answered without a search and that the
  // exact ends search again.
  state.CacheText = "cached";
  EXPECT_EQ(state.CueTextAt(16), "cached");
  EXPECT_EQ(state.CueTextAt(20), "A");
  state.CacheText = "cached";
  EXPECT_EQ(state.CueTextAt(10), "A");

  // A miss leaves the cache as it was.
  EXPECT_EQ(state.CueTextAt(25), "");
  EXPECT_EQ(state.CacheText, "A");
  EXPECT_EQ(state.CacheStart, 10);
}

TEST(CueTextAt, ClearingTheListOrChangingTheRateResetsTheCache) {
  SubtitleState state = StateWith({{1000, 3000, "A"}}, true, 25);
  EXPECT_EQ(state.CueTextAt(50), "A");
  state.SetFrameRate(10);
  EXPECT_EQ(state.CacheText, "");
  EXPECT_EQ(state.CueTextAt(50), "");
  EXPECT_EQ(state.CueTextAt(20), "A");
  state.ClearCues();
  EXPECT_EQ(state.CacheStart, 0);
  EXPECT_EQ(state.CacheEnd, 0);
  EXPECT_EQ(state.CueTextAt(20), "");
}

TEST(CueTextAt, ClockTimedCuesFollowTheWorkingRate) {
  SubtitleState state = StateWith({{1000, 3000, "A"}}, true, 25);
  ExpectLookups(state, {{24, ""}, {25, "A"}, {75, "A"}, {76, ""}});
  state.FrameRate = 23.976;
  ExpectLookups(state, {{23, ""}, {24, "A"}, {72, "A"}, {73, ""}});
  state.FrameRate = 0;
  ExpectLookups(state, {{0, "A"}, {1, ""}});

  SubtitleState lineTimed = StateWith({{5000, 10000, "x"}, {10000, 2147483647, "last"}}, true, 25);
  ExpectLookups(lineTimed, {{249, "x"}, {250, "x"}, {251, "last"}, {2000000, "last"}});
  lineTimed.FrameRate = 23.976;
  ExpectLookups(lineTimed, {{239, "x"}, {240, "x"}, {241, "last"}, {2000000, "last"}});
}

TEST(CueTextAt, ManyCuesAreAllFound) {
  SubtitleState state;
  for (int32_t i = 0; i < 1000; ++i) state.Cues.Append({i * 10, i * 10 + 5, std::to_string(i)});
  for (int32_t i = 0; i < 1000; ++i) {
    EXPECT_EQ(state.CueTextAt(i * 10), std::to_string(i));
    EXPECT_EQ(state.CueTextAt(i * 10 + 5), std::to_string(i));
    EXPECT_EQ(state.CueTextAt(i * 10 + 7), "");
  }
}

}  // namespace

namespace {

// The lookup's bisection written out plainly over the list itself: the long
// lists' probe tree must give the very same answers, also for cues that
// overlap or are out of order.
std::string ReferenceLookup(const SubtitleState& state, int32_t P) {
  const CueList& cues = state.Cues;
  auto covers = [&](size_t i) {
    return state.ToFrames(cues.StartTime(i)) <= P && P <= state.ToFrames(cues.EndTime(i));
  };
  size_t lo = 0;
  size_t hi = cues.size() - 1;
  for (;;) {
    size_t mid = (lo + hi) / 2;
    if (covers(mid)) return std::string(cues.Text(mid));
    if (hi - lo <= 1) return hi > lo && covers(hi) ? std::string(cues.Text(hi)) : "";
    if (state.ToFrames(cues.StartTime(mid)) > P)
      hi = mid;
    else
      lo = mid;
  }
}

TEST(CueTextAt, LongListsAgreeWithThePlainBisection) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  for (size_t count : {1023u, 1024u, 1025u, 3000u, 4097u, 70000u}) {
    for (int shape = 0; shape < 3; ++shape) {
      SubtitleState state;
      state.TimeBased = shape == 2;
      state.FrameRate = 23.976;
      int32_t start = 0;
      for (size_t i = 0; i < count; ++i) {
        // 0: ascending and apart; 1: overlapping with stray starts; 2: seconds.
        start += shape == 1 ? next(20) - 4 : 2 + next(10);
        int32_t length = shape == 1 ? next(40) - 5 : next(6);
        state.Cues.Append({start, start + length, std::to_string(i)});
      }
      for (int probe = 0; probe < 3000; ++probe) {
        const int32_t P = next(static_cast<uint32_t>(state.ToFrames(start) + 50)) - 20;
        state.ResetCache();
        ASSERT_EQ(state.CueTextAt(P), ReferenceLookup(state, P)) << count << " cues, shape " << shape << ", at " << P;
      }
      // Changing a time rebuilds the tree.
      state.Cues.SetEndTime(count / 2, -5);
      const int32_t P = state.ToFrames(state.Cues.StartTime(count / 2));
      state.ResetCache();
      EXPECT_EQ(state.CueTextAt(P), ReferenceLookup(state, P));
    }
  }
}

}  // namespace
