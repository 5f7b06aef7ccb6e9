#include "subtitle_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame_times.h"

namespace {

const std::string kNoText;

// The places (in the index's order of starts) of the cues covering a
// position, and the frame from which that set may differ.
struct Covering {
  size_t Places[kMostCuesShown];
  size_t Count = 0;
  int64_t NextChange = std::numeric_limits<int64_t>::max();
};

// The text of the cue at place j of the index.
std::string_view TextOfPlace(const CueList& cues, const CueIndex& index, size_t j) {
  const CueIndex::TextPlace place = index.TextAt(j);
  if (place.Size == CueIndex::kFar) return cues.Text(index.CueAt(j));
  return cues.TextAt(place.Begin, place.Size);
}

// Whether a later time never has an earlier frame: true of frame numbers
// and of every finite rate of at least 0.
bool FramesFollowTimes(const SubtitleState& state) {
  return !state.TimeBased || (state.FrameRate >= 0 && std::isfinite(state.FrameRate));
}

// Cues covering P are those that start by the last time of P's frame and end
// at or after its first time.
Covering FindCovering(const SubtitleState& state, int32_t P) {
  const CueIndex& index = state.Cues.Index();
  // Where the texts lie, so that the index can ask memory for them early.
  const char* texts = state.Cues.TextAt(0, 0).data();
  // The block of the frame's last time is asked for from memory from an
  // estimate of that time, before the exact window is worked out; the
  // count then takes the block without a second search when it holds the
  // window's last time, as it nearly always does.
  size_t guess = CueIndex::npos;
  const double rate = state.FrameRate;
  if (state.TimeBased && rate > 0 && rate < 1e6) {
    const double estimate = (static_cast<double>(P) + 0.5) * (1000.0 / rate);
    if (estimate > -2147483648.0 && estimate < 2147483647.0) guess = index.AskForBlockOf(static_cast<int64_t>(estimate), texts);
  }
  const TimeWindow window = state.TimeBased ? TimesOfFrame(P, rate) : TimeWindow{P, P};
  const CueIndex::Started counted = index.CountStartingBy(window.Last, texts, window.First, guess);
  const size_t started = counted.Count;

  // Latest start first: those of the last block at once, then the blocks
  // before, each from the last place found; the first block before the
  // last one's is known from the count.
  Covering found;
  bool oneStartsHere = false;
  const auto add = [&](size_t j) {
    found.Places[found.Count++] = j;
    // The texts lie far apart: each is asked for as soon as its place is known.
    const CueIndex::TextPlace place = index.TextAt(j);
    if (place.Size != 0 && place.Size != CueIndex::kFar) __builtin_prefetch(texts + place.Begin);
    oneStartsHere = oneStartsHere || index.StartAt(j) >= window.First;
  };
  size_t far = counted.Far;
  for (size_t limit = started; limit > 0 && found.Count < kMostCuesShown;) {
    const size_t first = (limit - 1) & ~(CueIndex::kBlock - 1);
    for (unsigned mask = index.ReachingInBlock(first, limit, window.First); mask != 0 && found.Count < kMostCuesShown;) {
      const unsigned k = 31 - static_cast<unsigned>(__builtin_clz(mask));
      mask ^= 1u << k;
      add(first + k);
    }
    if (found.Count == kMostCuesShown) break;
    limit = far != CueIndex::kNotSought && first == counted.Block * CueIndex::kBlock
                ? index.LastEndingIn(far, window.First)
                : index.LastEndingFrom(first, window.First, texts);
    far = CueIndex::kNotSought;
    if (limit == CueIndex::npos) break;
    add(limit);
  }

  // A cue that ends on the frame where another begins gives way to it there.
  if (oneStartsHere) {
    const auto givesWay = [&](size_t j) { return index.StartAt(j) < window.First && index.EndAt(j) <= window.Last; };
    const size_t before = found.Count;
    found.Count = static_cast<size_t>(std::remove_if(found.Places, found.Places + found.Count, givesWay) - found.Places);
    // A cue that gave way here is gone on the next frame; when the cues
    // found filled the limit, that leaves room for one that started earlier.
    if (before == kMostCuesShown && found.Count < before) found.NextChange = int64_t{P} + 1;
  }

  if (FramesFollowTimes(state)) {
    // The set may change at the next start's frame and at each covering
    // cue's last frame (where it may give way), or the frame after when
    // that is P. The next start's frame lies after P, and frames never fall
    // as times grow, so the soonest of these times, raised to P + 1, gives
    // the soonest frame: one conversion for the whole set.
    bool any = started < index.size();
    int32_t soonest = any ? index.StartAfter(started) : std::numeric_limits<int32_t>::max();
    for (size_t k = 0; k < found.Count; ++k) soonest = std::min(soonest, index.EndAt(found.Places[k]));
    any = any || found.Count > 0;
    if (any) found.NextChange = std::min(found.NextChange, std::max<int64_t>(state.ToFrames(soonest), int64_t{P} + 1));
    return found;
  }
  if (started < index.size()) found.NextChange = std::min<int64_t>(found.NextChange, state.ToFrames(index.StartAfter(started)));
  for (size_t k = 0; k < found.Count; ++k) {
    // On its last frame a cue may give way; after it, it is gone.
    const int64_t last = state.ToFrames(index.EndAt(found.Places[k]));
    found.NextChange = std::min(found.NextChange, last > P ? last : int64_t{P} + 1);
  }
  return found;
}

// Finds the text at P and keeps it in the cache. Out of line, so that a
// position the cache answers costs no more than the check.
__attribute__((noinline)) const std::string& LookUp(SubtitleState& state, int32_t P) {
  const Covering found = FindCovering(state, P);
  const CueIndex& index = state.Cues.Index();
  std::string& text = state.CacheText;
  text.clear();
  for (size_t k = found.Count; k-- > 0;) {
    const std::string_view one = TextOfPlace(state.Cues, index, found.Places[k]);
    if (one.empty()) continue;
    if (!text.empty()) text.append("\r\n", 2);
    text.append(one);
  }
  state.CacheStart = P;
  state.CacheEnd = static_cast<int32_t>(std::min<int64_t>(found.NextChange, std::numeric_limits<int32_t>::max()));
  return text;
}

}  // namespace

void SubtitleState::ClearCues() {
  Cues.Clear();
  ResetCache();
}

void SubtitleState::SetFrameRate(double rate) {
  FrameRate = rate;
  ResetCache();
}

void SubtitleState::ResetCache() {
  CacheStart = 0;
  CacheEnd = 0;
  CacheText.clear();
}

int32_t SubtitleState::ToFrames(int32_t time) const { return TimeBased ? FrameOfTime(time, FrameRate) : time; }

const std::string& SubtitleState::CueTextAt(int32_t P) {
  if (Cues.empty()) return kNoText;
  if (CacheStart <= P && P < CacheEnd) return CacheText;
  return LookUp(*this, P);
}
