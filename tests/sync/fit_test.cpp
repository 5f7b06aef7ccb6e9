// The fit on made-up tracks: lines of speech at random, their cues shown
// with a tail after the speech as real subtitles are, then moved and
// stretched; the fit must put the starts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "fit.h"

namespace {

struct Line {
  int64_t Start;  // movie ms
  int64_t End;
};

struct Movie {
  std::vector<Line> Lines;
  SpeechTrack Speech;
};

// Lines of 0.8-4 s with pauses of 0.3-4 s over lengthMs; the speech track
// is their union, each bin flipped with probability noise, plus bursts of
// speech-like sound (music, effects) covering about extra of the movie.
Movie MakeMovie(int64_t lengthMs, unsigned seed, double noise = 0, double extra = 0) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int64_t> duration(800, 4000), pause(300, 4000);
  Movie m;
  for (int64_t t = 5000 + pause(rng); t + 4000 < lengthMs;) {
    const int64_t end = t + duration(rng);
    m.Lines.push_back({t, end});
    t = end + pause(rng);
  }
  m.Speech.Speech.assign(static_cast<size_t>(lengthMs / kSpeechBinMs), 0);
  for (const Line& l : m.Lines)
    for (int64_t b = l.Start / kSpeechBinMs; b < l.End / kSpeechBinMs; ++b) m.Speech.Speech[b] = 1;
  std::uniform_real_distribution<double> u(0, 1);
  for (int64_t t = 0; t < lengthMs; t += 10000)
    if (u(rng) < extra) {
      const int64_t a = (t + 3000) / kSpeechBinMs;
      for (int64_t b = a; b < a + 300 && b < static_cast<int64_t>(m.Speech.Speech.size()); ++b) m.Speech.Speech[b] = 1;
    }
  for (auto& v : m.Speech.Speech)
    if (u(rng) < noise) v = !v;
  return m;
}

// Cues of the lines with a tail of 200-800 ms, written for timing
// (t - offset) x factor = movie: t = movie / factor + offset.
std::vector<CueSpan> CuesFor(const std::vector<Line>& lines, int32_t offsetMs, double factor, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int64_t> tail(200, 800);
  std::vector<CueSpan> cues;
  for (const Line& l : lines)
    cues.push_back({std::llround(l.Start / factor) + offsetMs, std::llround((l.End + tail(rng)) / factor) + offsetMs});
  return cues;
}

const std::vector<RateChoice> kRatesAt25 = {
    {0, 1.0}, {1, 23.976 / 25}, {2, 24.0 / 25}, {3, 1.0}, {4, 29.97 / 25}, {5, 30.0 / 25}};
const std::vector<RateChoice> kRatesAt23976 = {
    {0, 1.0}, {1, 1.0}, {2, 24.0 / 23.976}, {3, 25.0 / 23.976}, {4, 29.97 / 23.976}, {5, 30.0 / 23.976}};

// The share of line starts that the fitted timing shows within 100 ms.
double ShareWithin100(const std::vector<Line>& lines, const std::vector<CueSpan>& cues, const FitResult& fit) {
  int good = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double shown = (cues[i].StartMs - fit.OffsetMs) * fit.Factor;
    good += std::fabs(shown - lines[i].Start) <= 100;
  }
  return static_cast<double>(good) / lines.size();
}

}  // namespace

TEST(Fit, FindsOffsetAndRateWithLinesStayingOnScreen) {
  const struct {
    const char* name;
    int32_t offset;
    int tag;  // the item whose rate shows the cues right
    double noise, extra;
  } cases[] = {
      {"+4.2 s", 4200, 0, 0, 0},
      {"-7.5 s", -7500, 0, 0, 0},
      {"+95 s", 95000, 0, 0, 0},
      {"made for 23.976", 0, 1, 0, 0},
      {"made for 23.976, +3.5 s", 3500, 1, 0, 0},
      {"made for 30, -2 s", -2000, 5, 0, 0},
      {"noisy detector", 4200, 0, 0.15, 0},
      {"music taken for speech", -7500, 0, 0.05, 0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Movie movie = MakeMovie(10 * 60 * 1000, 7);
    const Movie heard = MakeMovie(10 * 60 * 1000, 7, c.noise, c.extra);
    const double factor = kRatesAt25[c.tag].Factor;
    FitRequest request{CuesFor(movie.Lines, c.offset, factor, 3), kRatesAt25};
    const FitResult fit = FitCuesToSpeech(heard.Speech, request);
    ASSERT_TRUE(fit.Fitted) << fit.Refusal;
    EXPECT_EQ(fit.Factor, factor);
    EXPECT_NEAR(fit.OffsetMs, c.offset, 60);
    EXPECT_GE(ShareWithin100(movie.Lines, request.Cues, fit), 0.95);
  }
}

TEST(Fit, MovieAt23976WithSubtitleMadeFor25) {
  const Movie movie = MakeMovie(10 * 60 * 1000, 11);
  const double factor = 25.0 / 23.976;
  FitRequest request{CuesFor(movie.Lines, -1200, factor, 5), kRatesAt23976};
  const FitResult fit = FitCuesToSpeech(movie.Speech, request);
  ASSERT_TRUE(fit.Fitted);
  EXPECT_EQ(fit.Tag, 3);
  EXPECT_GE(ShareWithin100(movie.Lines, request.Cues, fit), 0.95);
}

TEST(Fit, SubtitleInStepStaysWhereItIs) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const Movie movie = MakeMovie(5 * 60 * 1000, seed, 0.05);
    FitRequest request{CuesFor(movie.Lines, 0, 1.0, seed), kRatesAt25};
    const FitResult fit = FitCuesToSpeech(movie.Speech, request);
    ASSERT_TRUE(fit.Fitted);
    EXPECT_EQ(fit.Tag, 0);
    EXPECT_LE(std::abs(fit.OffsetMs), 50);
  }
}

TEST(Fit, ContinuedPlayFitsTheCuesOfThePartThatPlays) {
  // The second part of a movie starts 300 s into the subtitle's timeline.
  const Movie part = MakeMovie(5 * 60 * 1000, 21);
  std::vector<Line> whole;
  for (const Line& l : MakeMovie(5 * 60 * 1000, 22).Lines) whole.push_back(l);  // the first part's lines
  for (const Line& l : part.Lines) whole.push_back({l.Start + 300000, l.End + 300000});
  FitRequest request{CuesFor(whole, 2500, 1.0, 9), kRatesAt25};
  request.ShiftMs = 300000;
  const FitResult fit = FitCuesToSpeech(part.Speech, request);
  ASSERT_TRUE(fit.Fitted);
  EXPECT_NEAR(fit.OffsetMs, 2500, 60);
}

TEST(Fit, RefusesWithoutAClearWinner) {
  const Movie movie = MakeMovie(10 * 60 * 1000, 31);
  const Movie other = MakeMovie(10 * 60 * 1000, 32);
  FitRequest unrelated{CuesFor(other.Lines, 0, 1.0, 1), kRatesAt25};
  FitResult fit = FitCuesToSpeech(movie.Speech, unrelated);
  EXPECT_FALSE(fit.Fitted);
  EXPECT_EQ(fit.Refusal, kNoClearMatch);

  SpeechTrack silence;
  silence.Speech.assign(60000, 0);
  fit = FitCuesToSpeech(silence, FitRequest{CuesFor(movie.Lines, 0, 1.0, 1), kRatesAt25});
  EXPECT_EQ(fit.Refusal, kNoSpeech);

  fit = FitCuesToSpeech(movie.Speech, FitRequest{{}, kRatesAt25});
  EXPECT_EQ(fit.Refusal, kNoCues);

  std::atomic<bool> stop{true};
  fit = FitCuesToSpeech(movie.Speech, FitRequest{CuesFor(movie.Lines, 0, 1.0, 1), kRatesAt25}, &stop);
  EXPECT_EQ(fit.Refusal, kStopped);
}
