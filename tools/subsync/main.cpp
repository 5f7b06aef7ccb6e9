// subsync [--rate R] [--write OUT] MOVIE SUBTITLE
// Fits SUBTITLE to the speech of MOVIE as the window's "Automatic" does and
// prints "fit <offset ms> <rate> <score>" or "refused <reason>"; with
// --write, writes the subtitle retimed to OUT in its own layout and encoding.
// Exit 0 for a fit or a refusal, 2 for a usage error, 1 when the movie or
// the subtitle cannot be read (or OUT cannot be written).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "audio_track.h"
#include "cue_track.h"
#include "errors.h"
#include "fit.h"
#include "frame_rate_rules.h"
#include "loader.h"
#include "options.h"
#include "retime.h"
#include "speech_track.h"
#include "subtitle_state.h"

namespace {

constexpr int kUsageExit = 2;
constexpr int kUnreadableExit = 1;
constexpr double kRateWhenUnknown = 25;

// Message boxes of the loader go to standard error; the bitmap set is
// recognised, not decoded.
class QuietHost : public SubtitleHost {
 public:
  void ShowMessage(const MessageBoxRequest& box) override {
    std::fprintf(stderr, "subsync: %s\n", box.Text.c_str());
    ++Messages;
  }
  void LoadBitmapSet(const std::string&) override {}
  void FrameRateBackToMovie() override {}
  int Messages = 0;
};

int FeedDetector(void* user, const int16_t* samples, size_t count, double /*progress*/) {
  static_cast<SpeechDetector*>(user)->Feed(samples, count);
  return 0;
}

std::vector<RateChoice> RateChoices(bool timeBased, double movieRate) {
  std::vector<RateChoice> rates{{kSameAsMovieTag, 1.0}};
  if (!timeBased) return rates;  // frame-numbered cues do not move with the rate
  for (int tag = 1; tag < kFrameRateTagCount; ++tag) rates.push_back({tag, FrameRateForTag(tag, movieRate) / movieRate});
  return rates;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseSyncOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "subsync: %s\nusage: subsync [--rate R] [--write OUT] MOVIE SUBTITLE\n", error.c_str());
    return kUsageExit;
  }

  SubtitleState state;
  state.MovieFrameRate = state.FrameRate = options->Rate > 0 ? options->Rate : kRateWhenUnknown;
  QuietHost host;
  try {
    LoadSubtitle(state, host, options->Subtitle);
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "subsync: %s\n", e.Message().c_str());
    return kUnreadableExit;
  }
  if (state.BitmapMode) {
    std::printf("refused bitmap subtitle sets are fitted in the window\n");
    return 0;
  }
  if (state.Cues.empty() && host.Messages > 0) return kUnreadableExit;

  SpeechDetector detector;
  AudioTrackInfo info{};
  char reason[256] = {};
  const int decoded = AudioTrackDecode(options->Movie.c_str(), FeedDetector, &detector, &info, reason, sizeof reason);
  if (decoded == AUDIO_TRACK_UNREADABLE) {
    std::fprintf(stderr, "subsync: %s: %s\n", options->Movie.c_str(), reason);
    return kUnreadableExit;
  }
  if (decoded == AUDIO_TRACK_NO_SOUND) {
    std::printf("refused %s\n", reason);
    return 0;
  }

  const double movieRate = options->Rate > 0 ? options->Rate : (info.FrameRate > 0 ? info.FrameRate : kRateWhenUnknown);
  FitRequest request;
  request.Cues = SpeechCueSpans(state.Cues, state.TimeBased, movieRate);
  request.Rates = RateChoices(state.TimeBased, movieRate);
  const FitResult fit = FitCuesToSpeech(detector.Track(), request);
  if (!fit.Fitted) {
    std::printf("refused %s\n", fit.Refusal.c_str());
  } else {
    std::printf("fit %d %.6g %.2f\n", fit.OffsetMs, FrameRateForTag(fit.Tag, movieRate), fit.Score);
  }
  if (std::fflush(stdout) != 0) return kUnreadableExit;

  if (!options->Write.empty()) {
    const Retiming timing{fit.Fitted ? fit.OffsetMs : 0, fit.Fitted ? fit.Factor : 1.0, movieRate};
    try {
      WriteRetimed(options->Subtitle, options->Write, timing);
    } catch (const RuntimeError& e) {
      std::fprintf(stderr, "subsync: %s\n", e.Message().c_str());
      return kUnreadableExit;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "subsync: %s\n", e.what());
      return kUnreadableExit;
    }
  }
  return 0;
}
