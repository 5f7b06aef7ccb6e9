#include "subtitle_state.h"

#include "numeric.h"

namespace {

const std::string kNoText;
constexpr size_t kNotFound = static_cast<size_t>(-1);

// The bisection over the cue list: the first cue that its probe order meets
// covering P, or kNotFound.
size_t FindCoveringCue(const SubtitleState& state, int32_t P) {
  const CueList& cues = state.Cues;
  auto covers = [&](int32_t startFrame, int32_t end) { return startFrame <= P && P <= state.ToFrames(end); };
  size_t lo = 0;
  size_t hi = cues.size() - 1;

  // The first levels read the times from the probe tree; every range there
  // has hi - lo >= 2, so the last step below never happens inside it.
  const auto& tree = cues.ProbeTree();
  for (size_t k = 0; k < tree.size();) {
    const size_t mid = lo + (hi - lo) / 2;
    const int32_t midStart = state.ToFrames(tree[k].Start);
    if (covers(midStart, tree[k].End)) return mid;
    if (midStart > P) {
      hi = mid;
      k = 2 * k + 1;
    } else {
      lo = mid;
      k = 2 * k + 2;
    }
  }
  // Below the tree a long list's range spans a few cache lines: load them
  // together rather than one probe after the other.
  if (!tree.empty()) cues.Prefetch(lo, hi);

  for (;;) {
    const size_t mid = lo + (hi - lo) / 2;
    const int32_t midStart = state.ToFrames(cues.StartTime(mid));
    if (covers(midStart, cues.EndTime(mid))) return mid;
    if (hi - lo <= 1) {
      if (hi > lo && covers(state.ToFrames(cues.StartTime(hi)), cues.EndTime(hi))) return hi;
      return kNotFound;
    }
    if (midStart > P)
      hi = mid;
    else
      lo = mid;
  }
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

int32_t SubtitleState::ToFrames(int32_t time) const {
  if (!TimeBased) return time;
  return RoundToInt32(static_cast<long double>(time) * static_cast<long double>(FrameRate) / 1000);
}

const std::string& SubtitleState::CueTextAt(int32_t P) {
  if (Cues.empty()) return kNoText;
  if (CacheStart < P && P < CacheEnd) return CacheText;
  const size_t found = FindCoveringCue(*this, P);
  if (found == kNotFound) return kNoText;
  CacheStart = ToFrames(Cues.StartTime(found));
  CacheEnd = ToFrames(Cues.EndTime(found));
  CacheText.assign(Cues.Text(found));
  return CacheText;
}
