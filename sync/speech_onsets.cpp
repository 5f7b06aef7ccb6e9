#include "speech_onsets.h"

namespace {

constexpr size_t kBlipBins = 2;     // speech of up to 20 ms alone is a click, not speech
constexpr size_t kBridgedBins = 5;  // 50 ms
constexpr size_t kPauseBins = 15;   // 150 ms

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
    if (silent >= kPauseBins) onsets.push_back(static_cast<int64_t>(i) * kSpeechBinMs);
    silent = 0;
  }
  return onsets;
}
