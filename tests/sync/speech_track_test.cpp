// The speech track: WebRTC's detector over samples fed in pieces of any size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "speech_onsets.h"
#include "speech_track.h"

namespace {

// A voiced buzz: a 140 Hz pulse with its harmonics shaped by two formants,
// loud, as a vowel is.
std::vector<int16_t> Buzz(double seconds) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * kSpeechSampleRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSpeechSampleRate;
    double v = 0;
    for (int h = 1; h <= 25; ++h) {
      const double f = 140.0 * h;
      const double formant = std::exp(-std::pow((f - 700) / 250, 2)) + 0.6 * std::exp(-std::pow((f - 1200) / 300, 2));
      v += (0.15 + formant) * std::sin(2 * M_PI * f * t) / h;
    }
    s[i] = static_cast<int16_t>(std::lround(6000 * v * (0.6 + 0.4 * std::sin(2 * M_PI * 4 * t))));
  }
  return s;
}

SpeechTrack Detect(const std::vector<int16_t>& samples, size_t piece) {
  SpeechDetector detector;
  for (size_t at = 0; at < samples.size(); at += piece)
    detector.Feed(samples.data() + at, std::min(piece, samples.size() - at));
  return detector.TakeTrack();
}

}  // namespace

TEST(SpeechTrack, SilenceHasNoSpeechAndOneBinPerTenMilliseconds) {
  const SpeechTrack track = Detect(std::vector<int16_t>(16000 * 2 + 100, 0), 4096);
  ASSERT_EQ(track.Speech.size(), 200u);  // the last 100 samples make no whole bin
  for (uint8_t v : track.Speech) EXPECT_EQ(v, 0);
}

TEST(SpeechTrack, VoicedSoundBetweenSilencesIsSpeechWhereverThePiecesEnd) {
  std::vector<int16_t> samples(16000, 0);
  const std::vector<int16_t> voice = Buzz(1.5);
  samples.insert(samples.end(), voice.begin(), voice.end());
  samples.insert(samples.end(), 16000, 0);
  const SpeechTrack whole = Detect(samples, samples.size());
  for (size_t piece : {1u, 159u, 161u, 1000u}) EXPECT_EQ(Detect(samples, piece).Speech, whole.Speech) << piece;

  size_t inside = 0, outside = 0;
  for (size_t i = 0; i < whole.Speech.size(); ++i) {
    const bool voiced = i >= 100 && i < 250;
    (voiced ? inside : outside) += whole.Speech[i];
  }
  EXPECT_GT(inside, 120u);
  EXPECT_LT(outside, 30u);  // the detector's hangover after the voice
}

TEST(SpeechOnsets, StartsOfSpeechAfterAPauseShortGapsBridged) {
  SpeechTrack t;
  auto add = [&](int bins, uint8_t v) { t.Speech.insert(t.Speech.end(), bins, v); };
  add(3, 1);   // speech from the first bin: an onset at 0
  add(20, 0);
  add(10, 1);  // onset at 230 ms
  add(4, 0);   // a gap of 40 ms: bridged
  add(10, 1);
  add(10, 0);  // 100 ms: not a pause
  add(10, 1);
  add(15, 0);  // 150 ms: a pause
  add(2, 1);   // onset at 820 ms
  EXPECT_EQ(SpeechOnsets(t), (std::vector<int64_t>{0, 230, 820}));
}
