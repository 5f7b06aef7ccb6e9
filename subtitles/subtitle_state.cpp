#include "subtitle_state.h"

#include "numeric.h"

namespace {
const std::string kNoText;
}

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
  return RoundToInt32(static_cast<long double>(time) * static_cast<long double>(FrameRate));
}

const std::string& SubtitleState::CueTextAt(int32_t P) {
  if (Cues.empty()) return kNoText;
  if (CacheStart < P && P < CacheEnd) return CacheText;

  auto covers = [&](size_t i, int32_t startFrame) {
    return startFrame <= P && P <= ToFrames(Cues.EndTime(i));
  };
  size_t lo = 0;
  size_t hi = Cues.size() - 1;
  size_t found;
  for (;;) {
    size_t mid = lo + (hi - lo) / 2;
    int32_t midStart = ToFrames(Cues.StartTime(mid));
    if (covers(mid, midStart)) {
      found = mid;
      break;
    }
    if (hi - lo <= 1) {
      if (hi > lo && covers(hi, ToFrames(Cues.StartTime(hi)))) {
        found = hi;
        break;
      }
      return kNoText;
    }
    if (midStart > P)
      hi = mid;
    else
      lo = mid;
  }
  CacheStart = ToFrames(Cues.StartTime(found));
  CacheEnd = ToFrames(Cues.EndTime(found));
  CacheText.assign(Cues.Text(found));
  return CacheText;
}
