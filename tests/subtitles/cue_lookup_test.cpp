/*
 * Pins down how a frame finds the text to show. ToFrames turns clock-timed cue times into frames,
 * TimesOfFrame and FrameOfTime give the millisecond window of one frame, and CueTextAt joins every
 * cue covering a frame with CR LF in start order. CueTextAt keeps a cache (CacheStart, CacheEnd,
 * CacheText) that ResetCache, SetFrameRate and ClearCues discard. ReferenceLookup restates the
 * rule as a plain scan, and random lists of many shapes must agree with it whether or not the
 * cache is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "frame_times.h"
#include "subtitle_state.h"

namespace {

// End time of a cue that never ends. ToFrames keeps it unchanged at every rate, so such a cue
// shows up to the highest frame.
constexpr int32_t kNever = std::numeric_limits<int32_t>::max();

struct Cue {
  int32_t start;
  int32_t end;
  std::string text;
};

// Frame-numbered at 25 fps unless told otherwise; times go into the list unchanged, in the order
// given.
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

// Resetting before each probe makes every lookup a full search, so probes may come in any order.
void ExpectLookups(SubtitleState& state, const std::vector<Probe>& probes) {
  for (const auto& p : probes) {
    state.ResetCache();
    EXPECT_EQ(state.CueTextAt(p.position), p.text) << "at " << p.position;
  }
}

// Text keeps its full length, so an embedded NUL stays. AppendToLastText extends only the last
// cue, and SetEndTime changes one cue by index, even one whose end was -1.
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
  // The frame is ms × rate / 1000 rounded half to even. At 12.5 fps, 1000 ms is 12.5 → 12 and 3000
  // ms is 37.5 → 38; at 25 fps, 1260 ms is 31.5 → 32. kNever stays kNever even at rate 0, and
  // results past int32 clamp, as 5000000 ms at 1e9 fps shows.
  const struct {
    double rate;
    int32_t ms;
    int32_t frame;
  } cases[] = {{25, 2000, 50},     {23.976, 1000, 24},  {29.97, 10000, 300},    {12.5, 1000, 12},
               {12.5, 3000, 38},   {25, -1000, -25},    {25, 1234, 31},         {25, 1220, 30},
               {25, 1260, 32},     {25, 1, 0},          {0, 1000000, 0},        {25, kNever - 1, 53687091},
               {25, kNever, kNever}, {0.001, kNever, kNever}, {0, kNever, kNever},
               {25, -2147483647 - 1, -53687091},      {1e9, 5000000, kNever}, {1e9, -5000000, -2147483647 - 1}};
  for (const auto& c : cases) {
    state.FrameRate = c.rate;
    EXPECT_EQ(state.ToFrames(c.ms), c.frame) << c.ms << " ms at " << c.rate;
  }
}

// Every time of a frame's window maps to that frame, and the times just
// outside do not.
TEST(TimesOfFrame, IsExactlyTheTimesOfThatFrame) {
  // Common rates, rates far from them, and random frames at random rates.
  std::vector<std::pair<double, int32_t>> cases;
  // Usual and extreme rates, with frames at zero, near the int32 bounds and near 53687091, which
  // is ToFrames(kNever - 1) at 25 fps.
  for (double rate : {25.0, 23.976, 29.97, 12.5, 1000.0, 2500.0, 0.5, 0.001, 59.94, 1e6})
    for (int32_t frame : {-3, 0, 1, 2, 31, 50, 12345, 53687091, -53687091, 2147479999, 2147480000, -2147479999,
                          -2147480000, 2147483647, -2147483647 - 1})
      cases.push_back({rate, frame});
  uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int k = 0; k < 3000; ++k) {
    // (next() % 1000000) / 1000 is 0 to 999.999, so rates run from 0.01 to about 1000, or to about
    // 100 for even k.
    const double rate = 0.01 + (next() % 1000000) / 1000.0 * (k % 2 == 0 ? 0.1 : 1.0);
    // Frames stay below 200000000 for every third k and below 100000 otherwise. Every fifth k is
    // shifted down by 50000 to reach negative frames.
    cases.push_back({rate, static_cast<int32_t>(next() % (k % 3 == 0 ? 200000000u : 100000u)) - (k % 5 == 0 ? 50000 : 0)});
  }
  for (const auto& [rate, frame] : cases) {
    const TimeWindow w = TimesOfFrame(frame, rate);
    // An empty window (First > Last) has no time of its own; only its neighbours are checked.
    if (w.First <= w.Last) {
      EXPECT_EQ(FrameOfTime(static_cast<int32_t>(w.First), rate), frame) << rate << " " << frame;
      EXPECT_EQ(FrameOfTime(static_cast<int32_t>(w.Last), rate), frame) << rate << " " << frame;
    }
    // A neighbour is checked only if it fits in int32, since FrameOfTime takes an int32.
    if (w.First - 1 >= std::numeric_limits<int32_t>::min()) {
      EXPECT_LT(FrameOfTime(static_cast<int32_t>(w.First - 1), rate), frame) << rate << " " << frame;
    }
    if (w.Last + 1 <= kNever) {
      EXPECT_GT(FrameOfTime(static_cast<int32_t>(w.Last + 1), rate), frame) << rate << " " << frame;
    }
  }
  // 25 fps: frame 31 holds 1220..1259 ms (1220 is 30.5, which goes to 30).
  EXPECT_EQ(TimesOfFrame(31, 25).First, 1221);
  // Last is 1259 because 1260 ms is 31.5, which goes to the even 32.
  EXPECT_EQ(TimesOfFrame(31, 25).Last, 1259);
  // At 2500 fps some frames hold no millisecond.
  const TimeWindow none = TimesOfFrame(1, 2500);
  // 0 ms is frame 0 and 1 ms is 2.5, which goes to 2, so frame 1 holds no millisecond.
  EXPECT_GT(none.First, none.Last);
  // At rate 0 every time but the never-coming end is frame 0.
  EXPECT_EQ(TimesOfFrame(0, 0).First, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(TimesOfFrame(0, 0).Last, kNever - 1);
  EXPECT_GT(TimesOfFrame(5, 0).First, TimesOfFrame(5, 0).Last);
}

// With no cues the lookup returns "" without replacing the cached text or its end.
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

  // A cue whose end lies below its start, the -1 end included, covers no frame.
  SubtitleState openEnd = StateWith({{10, -1, "never"}, {5, 3, "backwards"}});
  ExpectLookups(openEnd, {{-1, ""}, {4, ""}, {10, ""}, {11, ""}});
}

TEST(CueTextAt, EveryCoveringCueShowsInTheOrderOfItsStart) {
  // On a frame where some covering cue starts, a cue that started earlier and ends on that frame
  // is left out: at 20, 'first' (10..20) yields to 'second' (20..30). A cue starting on that frame
  // never yields, so 'flash' shows with B. A cue that overlaps by more frames shows on every
  // shared frame.
  const struct {
    const char* name;
    std::vector<Cue> cues;
    std::vector<Probe> probes;
  } cases[] = {
      {"overlapping",
       {{0, 100, "0"}, {10, 100, "1"}, {20, 100, "2"}, {24, 100, "3"}, {25, 100, "4"}},
       {{25, "0\r\n1\r\n2\r\n3\r\n4"}, {5, "0"}, {22, "0\r\n1\r\n2"}, {100, "0\r\n1\r\n2\r\n3\r\n4"}, {101, ""}}},
      {"out of file order",
       {{0, 10, "A"}, {50, 60, "B"}, {20, 30, "C"}, {70, 80, "D"}, {25, 55, "E"}},
       {{5, "A"}, {25, "C\r\nE"}, {52, "E\r\nB"}, {75, "D"}, {40, "E"}}},
      {"equal starts keep the file's order", {{20, 30, "late"}, {5, 10, "a"}, {5, 12, "b"}}, {{6, "a\r\nb"}, {11, "b"}}},
      {"a credit over the whole film",
       {{0, 1000, "credit"}, {10, 20, "x"}, {30, 40, "y"}},
       {{15, "credit\r\nx"}, {25, "credit"}, {40, "credit\r\ny"}, {999, "credit"}}},
      {"an empty text adds no line", {{0, 10, ""}, {5, 10, "x"}, {20, 30, ""}}, {{6, "x"}, {2, ""}, {25, ""}}},
      {"touching cues: the earlier gives way on the shared frame",
       {{10, 20, "first"}, {20, 30, "second"}},
       {{19, "first"}, {20, "second"}, {21, "second"}, {30, "second"}}},
      {"a one-frame cue shows with the cue starting on its frame",
       {{5, 10, "A"}, {10, 10, "flash"}, {10, 20, "B"}},
       {{10, "flash\r\nB"}, {9, "A"}}},
      {"a longer overlap does not give way", {{10, 21, "A"}, {20, 30, "B"}}, {{20, "A\r\nB"}, {21, "A\r\nB"}, {22, "B"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SubtitleState state = StateWith(c.cues);
    ExpectLookups(state, c.probes);
  }
}

TEST(CueTextAt, ClockTimedCuesFollowTheWorkingRateToTheMillisecond) {
  SubtitleState state = StateWith({{1000, 3000, "A"}}, true, 25);
  // At 25 fps, 1000 and 3000 ms are frames 25 and 75. At 23.976 they are 23.976 → 24 and 71.928 →
  // 72. At rate 0 both are frame 0.
  ExpectLookups(state, {{24, ""}, {25, "A"}, {75, "A"}, {76, ""}});
  state.FrameRate = 23.976;
  ExpectLookups(state, {{23, ""}, {24, "A"}, {72, "A"}, {73, ""}});
  state.FrameRate = 0;
  ExpectLookups(state, {{0, "A"}, {1, ""}});

  // 1234 ms is frame 30.85, 2345 ms frame 58.6: shown on 31 to 59.
  SubtitleState odd = StateWith({{1234, 2345, "odd"}}, true, 25);
  ExpectLookups(odd, {{30, ""}, {31, "odd"}, {59, "odd"}, {60, ""}});

  // A's last frame (2010 ms: 50.25) is B's first (2000 ms): A gives way.
  SubtitleState sharing = StateWith({{1000, 2010, "A"}, {2000, 3000, "B"}}, true, 25);
  ExpectLookups(sharing, {{49, "A"}, {50, "B"}, {51, "B"}});
  SubtitleState overlap = StateWith({{1000, 3000, "A"}, {2600, 4000, "B"}}, true, 25);
  // B starts at 2600 ms, which is frame 65, and A runs to 75, so both show on 65 through 75.
  ExpectLookups(overlap, {{64, "A"}, {65, "A\r\nB"}, {75, "A\r\nB"}, {76, "B"}});

  SubtitleState lineTimed = StateWith({{5000, 10000, "x"}, {10000, kNever, "last"}}, true, 25);
  // The kNever end stays kNever in frames, so 'last' shows to the top. x ends on frame 250, where
  // 'last' starts, so x gives way; at 23.976 fps both fall on 240 (239.76).
  ExpectLookups(lineTimed, {{249, "x"}, {250, "last"}, {251, "last"}, {kNever, "last"}});
  lineTimed.FrameRate = 23.976;
  ExpectLookups(lineTimed, {{239, "x"}, {240, "last"}, {kNever, "last"}});
}

TEST(CueTextAt, TheCacheHoldsFromTheLookupToTheNextChange) {
  SubtitleState state = StateWith({{10, 20, "A"}, {30, 40, "B"}});
  EXPECT_EQ(state.CueTextAt(15), "A");
  EXPECT_EQ(state.CacheStart, 15);
  EXPECT_EQ(state.CacheEnd, 20);  // A may give way on its last frame
  EXPECT_EQ(state.CacheText, "A");

  // A stale cache shows which positions are answered without a search.
  state.CacheText = "cached";
  // The cache answers from CacheStart up to, but not including, CacheEnd. So 19 gives the planted
  // text, while 20 searches and gives A.
  EXPECT_EQ(state.CueTextAt(19), "cached");
  EXPECT_EQ(state.CueTextAt(20), "A");
  state.CacheText = "cached";
  // The lookup at 20 started a new cache there, so 19 lies outside it and is searched.
  EXPECT_EQ(state.CueTextAt(19), "A");

  // Between cues the empty text holds until the next start.
  EXPECT_EQ(state.CueTextAt(25), "");
  EXPECT_EQ(state.CacheStart, 25);
  EXPECT_EQ(state.CacheEnd, 30);
  EXPECT_EQ(state.CueTextAt(41), "");
  EXPECT_EQ(state.CacheEnd, kNever);
}

TEST(CueTextAt, ClearingTheListOrChangingTheRateResetsTheCache) {
  SubtitleState state = StateWith({{1000, 3000, "A"}}, true, 25);
  EXPECT_EQ(state.CueTextAt(50), "A");
  // Changing the rate empties the cached text, so the answer given at 25 fps is not reused.
  state.SetFrameRate(10);
  EXPECT_EQ(state.CacheText, "");
  // At 10 fps A covers frames 10 to 30 (1000 and 3000 ms), so 50 is empty and 20 shows A.
  EXPECT_EQ(state.CueTextAt(50), "");
  EXPECT_EQ(state.CueTextAt(20), "A");
  state.ClearCues();
  EXPECT_EQ(state.CacheStart, 0);
  EXPECT_EQ(state.CacheEnd, 0);
  EXPECT_EQ(state.CueTextAt(20), "");
  // Times changed after a lookup are seen by the next search.
  state.TimeBased = false;
  state.Cues.Append({10, 20, "B"});
  // B is frame-numbered 10..20, so 25 is empty, and that answer is cached past every cue.
  EXPECT_EQ(state.CueTextAt(25), "");
  state.Cues.SetEndTime(0, 30);
  // The list was edited directly, so ResetCache is called; the next lookup searches and sees B's
  // new end of 30.
  state.ResetCache();
  EXPECT_EQ(state.CueTextAt(25), "B");
}

TEST(CueTextAt, AtMostTheCuesThatStartedLastShowTogether) {
  std::vector<Cue> cues;
  // All 100 cues cover frame 500, but only the kMostCuesShown with the latest starts show, in
  // start order. Frame 0 is covered by cue 0 alone.
  for (int32_t i = 0; i < 100; ++i) cues.push_back({i, 1000, std::to_string(i)});
  SubtitleState state = StateWith(cues);
  std::string expected;
  for (int32_t i = 100 - static_cast<int32_t>(kMostCuesShown); i < 100; ++i)
    expected += (expected.empty() ? "" : "\r\n") + std::to_string(i);
  ExpectLookups(state, {{500, expected}, {0, "0"}});
}

// The rule written out plainly over the whole list, with every cue's frames
// worked out once.
class ReferenceLookup {
 public:
  // Keeps a reference to the state's list, so it must not outlive the state. Each cue's first and
  // last frame is worked out once, so later edits to the list leave them stale.
  explicit ReferenceLookup(const SubtitleState& state) : cues_(state.Cues) {
    for (size_t i = 0; i < cues_.size(); ++i) {
      first_.push_back(state.ToFrames(cues_.StartTime(i)));
      last_.push_back(state.ToFrames(cues_.EndTime(i)));
    }
  }
  // P is a frame. The sort is stable and uses raw start times, so cues in one frame still order by
  // milliseconds, and equal starts keep list order.
  std::string At(int32_t P) const {
    std::vector<size_t> covering;
    for (size_t i = 0; i < cues_.size(); ++i)
      if (first_[i] <= P && P <= last_[i]) covering.push_back(i);
    std::stable_sort(covering.begin(), covering.end(),
                     [&](size_t a, size_t b) { return cues_.StartTime(a) < cues_.StartTime(b); });
    // Trimming comes before the give-way and empty-text checks, so a cue that gives way or has no
    // text still takes one of the kept places.
    if (covering.size() > kMostCuesShown) covering.erase(covering.begin(), covering.end() - kMostCuesShown);
    // Only kept cues count: if one of them starts at P, earlier kept cues whose last frame is P
    // drop out.
    const bool oneStartsHere = std::any_of(covering.begin(), covering.end(), [&](size_t i) { return first_[i] == P; });
    std::string text;
    for (size_t i : covering) {
      const bool givesWay = oneStartsHere && last_[i] == P && first_[i] < P;
      if (givesWay || cues_.Text(i).empty()) continue;
      if (!text.empty()) text += "\r\n";
      text += cues_.Text(i);
    }
    return text;
  }

 private:
  const CueList& cues_;
  std::vector<int32_t> first_;
  std::vector<int32_t> last_;
};

TEST(CueTextAt, AgreesWithThePlainRuleOnLongListsWithAndWithoutTheCache) {
  uint32_t seed = 12345;
  // Same sequence each run; the value comes from the state's bits above the lowest eight, reduced
  // into [0, range).
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  // Sizes around whole blocks of 16 and 256 cues, and one deep enough for
  // every level of the index.
  for (size_t count : {1u, 2u, 16u, 17u, 256u, 300u, 4097u, 20000u, 70000u}) {
    for (int shape = 0; shape < 8; ++shape) {
      SubtitleState state;
      // Shapes 3, 4, 6 and 7 are clock-timed, and 0, 1, 2 and 5 are frame-numbered. Shape 6 runs
      // at 2500 fps, the rest at 23.976.
      state.TimeBased = shape >= 3 && shape != 5;
      state.FrameRate = shape == 6 ? 2500 : 23.976;
      // Follows the cues' starts; later it sets how far the random probes reach.
      int32_t start = 0;
      for (size_t i = 0; i < count; ++i) {
        // 0: ascending and apart; 1: overlapping with stray starts; 2: apart
        // with a few long cues; 3: milliseconds touching and overlapping;
        // 4: milliseconds in random order; 5: frames of every size from the
        // lowest to the highest, equal starts, cues that never end; 6:
        // milliseconds denser than the frames, some frames holding none; 7:
        // milliseconds from below zero, several a millisecond, so that
        // blocks begin near a frame's last time on either side of zero.
        int32_t at;
        int32_t length;
        switch (shape) {
          case 0: start += 2 + next(10); at = start; length = next(6); break;
          // Starts may step back by up to 4, and lengths go down to -5, so some cues end before
          // they start.
          case 1: start += next(20) - 4; at = start; length = next(40) - 5; break;
          case 2: start += 3 + next(10); at = start; length = next(500) == 0 ? next(100000) : next(3); break;
          case 3: start += 200 + next(2000); at = start; length = next(2500); break;
          case 5: {
            // A quarter of the starts come from the extremes, and a fifth of the lengths are
            // kNever, cut so that at + length never passes kNever.
            const int32_t picks[] = {std::numeric_limits<int32_t>::min(), -5, 0, 7, 7, kNever - 1, kNever};
            at = next(4) == 0 ? picks[next(7)] : next(static_cast<uint32_t>(count) * 10 + 1);
            length = next(5) == 0 ? kNever : next(30);
            length = at > 0 && length > kNever - at ? kNever - at : length;
            // Stops at count × 10, so the extreme picks do not stretch the probe span.
            start = std::max(start, std::min(at, static_cast<int32_t>(count) * 10));
            break;
          }
          case 6: start += next(3); at = start; length = next(4); break;
          case 7: start += next(2); at = start - static_cast<int32_t>(count) / 2; length = next(9) == 0 ? next(3000) : next(50); break;
          // Shape 4: starts fall in random order in 0..count × 1000, with lengths from -100 to
          // 2899.
          default: at = next(static_cast<uint32_t>(count) * 1000 + 1); length = next(3000) - 100; start = std::max(start, at); break;
        }
        state.Cues.Append({at, at + length, i % 7 == 6 ? std::string() : std::to_string(i)});
      }
      const ReferenceLookup reference(state);
      const int probes = count > 50000 ? 60 : 1000;
      // Where the cues' frames begin (below zero for shape 7) and how far
      // the probes reach.
      const int32_t lowest = shape == 7 ? state.ToFrames(-static_cast<int32_t>(count) / 2) : 0;
      // Random probes reach from 20 frames below the lowest start to about 6000 frames past the
      // last start's frame, or 60 for shape 7.
      const uint32_t span = static_cast<uint32_t>(state.ToFrames(start) + (shape == 7 ? 60 : 6000));
      for (int probe = 0; probe < probes; ++probe) {
        // The lowest position, the highest and two between, then at random.
        const int32_t P = probe < 4 ? static_cast<int32_t>(std::numeric_limits<int32_t>::min() + probe * int64_t{1431655765})
                                    : lowest + next(span) - 20;
        // There is no reset here, so each lookup may be answered from the previous one's cache.
        ASSERT_EQ(state.CueTextAt(P), reference.At(P)) << count << " cues, shape " << shape << ", at " << P;
      }
      // In play order, the cache answering most positions.
      const int32_t played = lowest + state.ToFrames(start) / 2;
      for (int32_t P = played; P < played + probes + probes / 2; P += 1 + next(3))
        ASSERT_EQ(state.CueTextAt(P), reference.At(P)) << count << " cues, shape " << shape << ", at " << P;
    }
  }
}

// At rate 0 every time but the never-coming end is frame 0: the cache's next
// change comes from times that all share one frame.
TEST(CueTextAt, AgreesWithThePlainRuleAtRateZero) {
  // Rate 0 folds every time except kNever onto frame 0; 25 fps serves as the comparison.
  for (double rate : {0.0, 25.0}) {
    SubtitleState state;
    state.TimeBased = true;
    state.FrameRate = rate;
    // 300 cues start every 40 ms from -6000 to 5960 ms and last 0 to 180 ms, and every eleventh
    // never ends. At 25 fps that is frames -150 to 149, inside the probes from -400 to 400.
    for (int32_t i = 0; i < 300; ++i)
      state.Cues.Append({i * 40 - 6000, i % 11 == 0 ? kNever : i * 40 - 6000 + (i % 7) * 30, std::to_string(i)});
    const ReferenceLookup reference(state);
    for (int32_t P = -400; P <= 400; ++P) ASSERT_EQ(state.CueTextAt(P), reference.At(P)) << rate << " fps, at " << P;
  }
}

}  // namespace
