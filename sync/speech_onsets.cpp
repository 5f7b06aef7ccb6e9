#include "speech_onsets.h"

#include <algorithm>

namespace {

constexpr size_t kBlipBins = 2;     // speech of up to 20 ms alone is a click, not speech
constexpr size_t kBridgedBins = 5;  // 50 ms
constexpr size_t kPauseBins = 15;   // 150 ms
constexpr size_t kReachBins = 10;   // an onset moves back by at most 100 ms
constexpr size_t kFloorBins = 30;   // the pause's level: the median of 300 ms before that reach
constexpr size_t kPeakBins = 10;    // the speech's level: the loudest of the first 100 ms
constexpr float kRiseDb = 3;
constexpr float kRiseShare = 0.2f;

// Sets bins [from, to) of runs of value v no longer than most to !v.
void DropShortRuns(std::vector<uint8_t>& s, uint8_t v, size_t most) {
  for (size_t i = 0; i < s.size();) {
    if (s[i] != v) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && s[j] == v) ++j;
    // A run touching either end of the track is kept: nothing frames it.
    if (j - i <= most && i > 0 && j < s.size())
      for (size_t k = i; k < j; ++k) s[k] = !v;
    i = j;
  }
}

}  // namespace

size_t RefineOnset(const std::vector<float>& levelDb, size_t onset) {
  if (onset == 0 || onset >= levelDb.size()) return onset;
  const size_t reach = std::min(onset, kReachBins);
  const size_t floorEnd = onset - reach;
  const size_t floorBegin = floorEnd - std::min(floorEnd, kFloorBins);
  // With less pause than the reach before it, the quietest bin within reach stands for the pause.
  std::vector<float> pause(levelDb.begin() + static_cast<ptrdiff_t>(floorBegin), levelDb.begin() + static_cast<ptrdiff_t>(floorEnd));
  if (pause.empty()) pause.push_back(*std::min_element(levelDb.begin(), levelDb.begin() + static_cast<ptrdiff_t>(onset)));
  std::nth_element(pause.begin(), pause.begin() + static_cast<ptrdiff_t>(pause.size() / 2), pause.end());
  const float floor = pause[pause.size() / 2];
  const float peak = *std::max_element(levelDb.begin() + static_cast<ptrdiff_t>(onset),
                                       levelDb.begin() + static_cast<ptrdiff_t>(std::min(levelDb.size(), onset + kPeakBins)));
  const float threshold = floor + std::max(kRiseDb, kRiseShare * (peak - floor));
  size_t start = onset;
  while (start > onset - reach && levelDb[start - 1] > threshold) --start;
  return start;
}

std::vector<int64_t> SpeechOnsets(const SpeechTrack& speech) {
  std::vector<uint8_t> s = speech.Speech;
  DropShortRuns(s, 1, kBlipBins);
  DropShortRuns(s, 0, kBridgedBins);
  std::vector<int64_t> onsets;
  size_t silent = kPauseBins;  // the movie's start counts as a pause
  for (size_t i = 0; i < s.size(); ++i) {
    if (!s[i]) {
      ++silent;
      continue;
    }
    if (silent >= kPauseBins) {
      const size_t start = speech.LevelDb.size() == s.size() ? RefineOnset(speech.LevelDb, i) : i;
      onsets.push_back(static_cast<int64_t>(start) * kSpeechBinMs);
    }
    silent = 0;
  }
  return onsets;
}
