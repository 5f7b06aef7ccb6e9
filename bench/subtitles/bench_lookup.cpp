// The lookup on a million cues, in four shapes of list (frame numbers;
// milliseconds at 23.976 fps; milliseconds overlapping, with a long cue now
// and then; milliseconds in shuffled file order) and four ways of asking:
// random positions with the cache emptied each time, positions 100 ms apart
// as the tick asks during play, each next cue's start, and a position the
// cache holds. Each prints ns per lookup beside a plain bisection of the same
// list for one cue (the lookup's old rule, which misses overlapping and
// out-of-order cues), measured in the same run: "peer_ns" and
// "ratio" = ours / peer. Times are the thread's processor time, so that other
// work on the machine does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "subtitle_state.h"

namespace {

constexpr int kLookupCues = 1000000;
constexpr double kRate = 23.976;

enum class Shape { Frames, Milliseconds, Overlapping, Shuffled };

std::string Line(int i) { return "This is the subtitle number " + std::to_string(i) + " of the movie"; }

SubtitleState& MillionCues(Shape shape) {
  static SubtitleState states[4];
  SubtitleState& state = states[static_cast<int>(shape)];
  if (!state.Cues.empty()) return state;
  state.TimeBased = shape != Shape::Frames;
  state.FrameRate = kRate;
  std::vector<int> order(kLookupCues);
  std::iota(order.begin(), order.end(), 0);
  if (shape == Shape::Shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (int i : order) {
    switch (shape) {
      case Shape::Frames: state.Cues.Append({i * 50, i * 50 + 40, Line(i)}); break;
      case Shape::Milliseconds:
      case Shape::Shuffled: state.Cues.Append({i * 2000 + 137, i * 2000 + 1911, Line(i)}); break;
      case Shape::Overlapping:
        state.Cues.Append({i * 2000 + 137, i * 2000 + (i % 1000 == 0 ? 600000 : 2300), Line(i)});
        break;
    }
  }
  return state;
}

// The frame after the last cue of the list (the long cues of the overlapping
// shape aside), so that random positions fall among the cues.
int32_t LastFrame(const SubtitleState& state) {
  return state.TimeBased ? state.ToFrames(2000 * kLookupCues) : 50 * kLookupCues;
}

// The old rule: the first cue that a bisection of the list meets covering P.
std::string_view BisectionLookup(const SubtitleState& state, int32_t P) {
  const CueList& cues = state.Cues;
  auto covers = [&](size_t i) {
    return state.ToFrames(cues.StartTime(i)) <= P && P <= state.ToFrames(cues.EndTime(i));
  };
  size_t lo = 0;
  size_t hi = cues.size() - 1;
  for (;;) {
    const size_t mid = lo + (hi - lo) / 2;
    if (covers(mid)) return cues.Text(mid);
    if (hi - lo <= 1) return hi > lo && covers(hi) ? cues.Text(hi) : std::string_view();
    if (state.ToFrames(cues.StartTime(mid)) > P)
      hi = mid;
    else
      lo = mid;
  }
}

std::vector<int32_t> RandomPositions(const SubtitleState& state) {
  std::mt19937 random(42);
  std::vector<int32_t> positions(1 << 16);
  for (auto& p : positions) p = static_cast<int32_t>(random() % static_cast<uint32_t>(LastFrame(state)));
  return positions;
}

// The thread's processor time: other work on the machine does not count.
double ThreadNanoseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

template <typename Lookup>
double NanosecondsPerLookup(const std::vector<int32_t>& positions, Lookup lookup) {
  const double begin = ThreadNanoseconds();
  size_t sink = 0;
  for (int round = 0; round < 4; ++round)
    for (int32_t p : positions) sink += lookup(p);
  benchmark::DoNotOptimize(sink);
  return (ThreadNanoseconds() - begin) / (4.0 * static_cast<double>(positions.size()));
}

// Ours and the peer over the same positions, one after the other.
void CompareWithPeer(benchmark::State& bench, SubtitleState& state, const std::vector<int32_t>& positions,
                     bool emptyCache) {
  const double ours = NanosecondsPerLookup(positions, [&](int32_t p) {
    if (emptyCache) state.ResetCache();
    return state.CueTextAt(p).size();
  });
  const double peer = NanosecondsPerLookup(positions, [&](int32_t p) { return BisectionLookup(state, p).size(); });
  bench.counters["ours_ns"] = ours;
  bench.counters["peer_ns"] = peer;
  bench.counters["ratio"] = ours / peer;
  bench.counters["cues"] = kLookupCues;
}

void LookupRandom(benchmark::State& bench, Shape shape) {
  SubtitleState& state = MillionCues(shape);
  const std::vector<int32_t> positions = RandomPositions(state);
  size_t i = 0;
  for (auto _ : bench) {
    state.ResetCache();
    benchmark::DoNotOptimize(state.CueTextAt(positions[i++ & (positions.size() - 1)]).size());
  }
  CompareWithPeer(bench, state, positions, true);
}

// As the tick asks while the movie plays: every 100 ms of movie, from a
// random place on.
void LookupPlaying(benchmark::State& bench, Shape shape) {
  SubtitleState& state = MillionCues(shape);
  std::vector<int32_t> positions(1 << 16);
  const int32_t from = LastFrame(state) / 3;
  for (size_t k = 0; k < positions.size(); ++k)
    positions[k] = from + static_cast<int32_t>(static_cast<double>(k) * kRate / 10);
  size_t i = 0;
  state.ResetCache();
  for (auto _ : bench) benchmark::DoNotOptimize(state.CueTextAt(positions[i++ & (positions.size() - 1)]).size());
  CompareWithPeer(bench, state, positions, false);
}

// Each lookup falls on the next cue's first frame.
void LookupNextCue(benchmark::State& bench, Shape shape) {
  SubtitleState& state = MillionCues(shape);
  std::vector<int32_t> positions(1 << 16);
  for (size_t k = 0; k < positions.size(); ++k)
    positions[k] = state.ToFrames(state.Cues.Index().SpanAt(kLookupCues / 4 + k).Start) + 1;
  size_t i = 0;
  for (auto _ : bench) benchmark::DoNotOptimize(state.CueTextAt(positions[i++ & (positions.size() - 1)]).size());
  CompareWithPeer(bench, state, positions, false);
}

void LookupCached(benchmark::State& bench, Shape shape) {
  SubtitleState& state = MillionCues(shape);
  const int32_t inside = state.ToFrames(state.Cues.Index().SpanAt(kLookupCues / 2).Start) + 2;
  state.ResetCache();
  state.CueTextAt(inside);
  for (auto _ : bench) benchmark::DoNotOptimize(state.CueTextAt(inside).size());
  CompareWithPeer(bench, state, std::vector<int32_t>(1 << 16, inside), false);
}

#define QV_LOOKUP(Mode, ShapeName)                                                             \
  void BM_##Mode##ShapeName(benchmark::State& s) { Lookup##Mode(s, Shape::ShapeName); } \
  BENCHMARK(BM_##Mode##ShapeName);
#define QV_LOOKUP_SHAPES(Mode)     \
  QV_LOOKUP(Mode, Frames)          \
  QV_LOOKUP(Mode, Milliseconds)    \
  QV_LOOKUP(Mode, Overlapping)     \
  QV_LOOKUP(Mode, Shuffled)

QV_LOOKUP_SHAPES(Random)
QV_LOOKUP_SHAPES(Playing)
QV_LOOKUP_SHAPES(NextCue)
QV_LOOKUP_SHAPES(Cached)

}  // namespace

BENCHMARK_MAIN();
