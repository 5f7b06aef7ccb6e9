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

TEST(SpeechTrack, LevelsFollowTheSoundBinByBin) {
  std::vector<int16_t> samples(1600, 0);
  samples.insert(samples.end(), 1600, 1000);  // 1000 of 32767: 60 dB
  const SpeechTrack track = Detect(samples, 333);
  ASSERT_EQ(track.LevelDb.size(), track.Speech.size());
  EXPECT_FLOAT_EQ(track.LevelDb[0], 0.0f);
  EXPECT_NEAR(track.LevelDb[15], 60.0, 0.01);
}

// Levels of a pause at 40 dB, then what the row gives from bin 50 on; the
// detector's onset is at bin `onset`.
struct RefineCase {
  const char* name;
  std::vector<float> from50;
  size_t onset;
  size_t expected;
};

TEST(SpeechOnsets, RefinedBackToWhereTheSoundRisesOutOfThePause) {
  const std::vector<RefineCase> cases = {
      {"a step: the onset stays", {70, 70, 70, 70}, 50, 50},
      {"a soft start three bins before", {47, 50, 60, 70, 70, 70}, 53, 50},
      {"a rise of less than 3 dB is still the pause", {42, 45, 55, 55, 55}, 52, 51},
      {"a loud word needs a fifth of its rise", {45, 51, 55, 90, 90, 90}, 53, 51},
      {"at most 100 ms back", std::vector<float>(20, 60), 65, 55},
      {"a dip back to the pause stops the walk", {60, 40, 60, 60, 70}, 54, 52},
  };
  for (const RefineCase& c : cases) {
    std::vector<float> levels(50, 40);
    levels.insert(levels.end(), c.from50.begin(), c.from50.end());
    EXPECT_EQ(RefineOnset(levels, c.onset), c.expected) << c.name;
  }
  EXPECT_EQ(RefineOnset({60, 60, 70}, 0), 0u) << "the first bin";
  EXPECT_EQ(RefineOnset({30, 50, 50, 70}, 3), 1u) << "a short pause: its quietest bin stands for it";
}

TEST(SpeechOnsets, AVoiceFadingInStartsWhereItIsHeardNotWhereTheDetectorSaysSo) {
  std::vector<int16_t> samples(16000, 0);
  std::vector<int16_t> voice = Buzz(1.0);
  for (size_t i = 0; i < 1600; ++i) voice[i] = static_cast<int16_t>(voice[i] * (static_cast<double>(i) / 1600) * (static_cast<double>(i) / 1600));
  samples.insert(samples.end(), voice.begin(), voice.end());
  samples.insert(samples.end(), 8000, 0);
  SpeechTrack track = Detect(samples, 4096);
  const std::vector<int64_t> refined = SpeechOnsets(track);
  track.LevelDb.clear();
  const std::vector<int64_t> verdicts = SpeechOnsets(track);
  ASSERT_EQ(refined.size(), 1u);
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_GE(refined[0], 1000);
  EXPECT_LE(refined[0], 1030);
  EXPECT_LE(refined[0], verdicts[0]);
}
