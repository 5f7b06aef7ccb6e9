#include "fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "correlation.h"
#include "speech_onsets.h"

namespace {

constexpr int64_t kBin = kSpeechBinMs;
// Offsets within this distance of the best are the same peak, not rivals.
constexpr int64_t kPeakWidthMs = 2000;
// The best peak must stand this much higher above the median than any rival.
constexpr double kClearRatio = 1.25;
// The fine step looks this far either side of the coarse peak.
constexpr int64_t kFineReachMs = 1500;
// A cue start this far from a speech onset no longer counts as matching it.
constexpr double kMatchWidthMs = 300;
// Starts within this distance of their onset set the final correction.
constexpr double kCloseMs = 150;
// The timing in use stays when the fit moves it by at most this much and
// scores no more than kKeepMargin better.
constexpr double kKeepReachMs = 150;
constexpr double kKeepMargin = 0.03;

bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The cues of one rate as a probe signal: 1 on every bin a cue covers at
// offset 0, starting at bin Origin of the movie.
struct Probe {
  std::vector<double> Signal;
  int64_t Origin = 0;
  double Weight = 0;  // bins covered
};

Probe MakeProbe(const std::vector<CueSpan>& cues, double factor, int64_t shiftMs) {
  Probe probe;
  int64_t first = std::numeric_limits<int64_t>::max();
  int64_t last = std::numeric_limits<int64_t>::min();
  for (const CueSpan& c : cues) {
    first = std::min(first, FloorDiv(std::llround(c.StartMs * factor) - shiftMs, kBin));
    last = std::max(last, FloorDiv(std::llround(c.EndMs * factor) - shiftMs, kBin));
  }
  probe.Origin = first;
  probe.Signal.assign(static_cast<size_t>(last - first + 1), 0.0);
  for (const CueSpan& c : cues) {
    const int64_t a = FloorDiv(std::llround(c.StartMs * factor) - shiftMs, kBin) - first;
    const int64_t b = FloorDiv(std::llround(c.EndMs * factor) - shiftMs, kBin) - first;
    for (int64_t j = a; j <= b; ++j) probe.Signal[static_cast<size_t>(j)] = 1.0;
  }
  for (double v : probe.Signal) probe.Weight += v;
  return probe;
}

struct Coarse {
  int64_t LagMs = 0;  // movie time = subtitle time x factor - shift + LagMs
  double Peak = 0;    // per bin of cue
  double Clarity = 0;
};

Coarse FindPeak(const std::vector<double>& r, const Probe& probe) {
  Coarse best;
  size_t at = 0;
  for (size_t j = 1; j < r.size(); ++j)
    if (r[j] > r[at]) at = j;
  // The median of a sample of the lags stands for chance agreement.
  std::vector<double> sample;
  const size_t step = std::max<size_t>(1, r.size() / 20000);
  for (size_t j = 0; j < r.size(); j += step) sample.push_back(r[j]);
  std::nth_element(sample.begin(), sample.begin() + sample.size() / 2, sample.end());
  const double median = sample[sample.size() / 2];
  const size_t width = static_cast<size_t>(kPeakWidthMs / kBin);
  double rival = median;
  for (size_t j = 0; j < r.size(); ++j)
    if ((j + width < at || j > at + width) && r[j] > rival) rival = r[j];
  const int64_t lagBins = static_cast<int64_t>(at) - static_cast<int64_t>(probe.Signal.size() - 1) - probe.Origin;
  best.LagMs = lagBins * kBin;
  best.Peak = r[at] / std::max(1.0, probe.Weight);
  const double above = r[at] - median;
  const double rivalAbove = rival - median;
  best.Clarity = rivalAbove > 0 ? above / rivalAbove : (above > 0 ? 1e9 : 0);
  return best;
}

struct Fine {
  double LagMs = 0;
  double Share = 0;  // matching cue starts, weighted by closeness, per cue
};

// The distance from t to the nearest onset (sorted), signed: onset - t.
double NearestOnset(const std::vector<int64_t>& onsets, double t) {
  auto it = std::lower_bound(onsets.begin(), onsets.end(), static_cast<int64_t>(std::floor(t)));
  double best = std::numeric_limits<double>::infinity();
  if (it != onsets.end()) best = static_cast<double>(*it) - t;
  if (it != onsets.begin()) {
    const double before = static_cast<double>(*(it - 1)) - t;
    if (std::fabs(before) < std::fabs(best)) best = before;
  }
  return best;
}

double StartShare(const std::vector<double>& starts, const std::vector<int64_t>& onsets, double lagMs) {
  double sum = 0;
  for (double s : starts) sum += std::max(0.0, 1.0 - std::fabs(NearestOnset(onsets, s + lagMs)) / kMatchWidthMs);
  return starts.empty() ? 0 : sum / static_cast<double>(starts.size());
}

// Moves the lag so that cue starts meet the speech onsets: the best lag in
// steps of one bin near the coarse one, then the median of the remaining
// differences of the starts that lie close to an onset.
Fine FineStep(const std::vector<double>& starts, const std::vector<int64_t>& onsets, int64_t coarseLagMs) {
  Fine best{static_cast<double>(coarseLagMs), -1};
  for (int64_t d = -kFineReachMs; d <= kFineReachMs; d += kBin) {
    const double lag = static_cast<double>(coarseLagMs + d);
    const double share = StartShare(starts, onsets, lag);
    if (share > best.Share + 1e-12 || (std::fabs(share - best.Share) <= 1e-12 && std::fabs(d) < std::fabs(best.LagMs - coarseLagMs)))
      best = {lag, share};
  }
  std::vector<double> close;
  for (double s : starts) {
    const double d = NearestOnset(onsets, s + best.LagMs);
    if (std::fabs(d) <= kCloseMs) close.push_back(d);
  }
  if (!close.empty()) {
    std::nth_element(close.begin(), close.begin() + close.size() / 2, close.end());
    best.LagMs += close[close.size() / 2];
    best.Share = StartShare(starts, onsets, best.LagMs);
  }
  return best;
}

std::vector<double> ScaledStarts(const std::vector<CueSpan>& cues, double factor, int64_t shiftMs) {
  std::vector<double> starts;
  starts.reserve(cues.size());
  for (const CueSpan& c : cues) starts.push_back(static_cast<double>(c.StartMs) * factor - static_cast<double>(shiftMs));
  return starts;
}

// The cues that may fall in the playing part of a continued movie: those
// the timing in use places within it, with a margin either side.
std::vector<CueSpan> CuesOfPart(const FitRequest& request, double currentFactor, int64_t lengthMs) {
  if (request.ShiftMs == 0) return request.Cues;
  const double margin = std::max<double>(120000.0, static_cast<double>(lengthMs) / 10);
  std::vector<CueSpan> kept;
  for (const CueSpan& c : request.Cues) {
    const double at = (static_cast<double>(c.StartMs) - request.CurrentOffsetMs) * currentFactor - request.ShiftMs;
    if (at >= -margin && at <= static_cast<double>(lengthMs) + margin) kept.push_back(c);
  }
  return kept;
}

FitResult Refused(const char* reason) {
  FitResult r;
  r.Refusal = reason;
  return r;
}

}  // namespace

FitResult FitCuesToSpeech(const SpeechTrack& speech, const FitRequest& request, const std::atomic<bool>* stop) {
  size_t spoken = 0;
  for (uint8_t v : speech.Speech) spoken += v;
  if (spoken * kBin < 1000) return Refused(kNoSpeech);
  if (request.Rates.empty()) return Refused(kNoCues);
  double currentFactor = request.Rates.front().Factor;
  for (const RateChoice& rate : request.Rates)
    if (rate.Tag == request.CurrentTag) currentFactor = rate.Factor;
  const std::vector<CueSpan> cues = CuesOfPart(request, currentFactor, speech.LengthMs());
  if (cues.empty()) return Refused(kNoCues);

  // Speech less its mean: cues placed where chance alone would put them
  // score zero, wherever they fall in or outside the movie.
  const double mean = static_cast<double>(spoken) / static_cast<double>(speech.Speech.size());
  std::vector<double> track(speech.Speech.size());
  for (size_t i = 0; i < track.size(); ++i) track[i] = speech.Speech[i] - mean;

  std::vector<Probe> probes;
  size_t longest = 0;
  for (const RateChoice& rate : request.Rates) {
    probes.push_back(MakeProbe(cues, rate.Factor, request.ShiftMs));
    longest = std::max(longest, probes.back().Signal.size());
  }
  if (Stopped(stop)) return Refused(kStopped);

  std::vector<Coarse> coarse;
  {
    const std::unique_ptr<Correlator> correlator = Correlator::Make(track, longest, stop);
    if (!correlator) return Refused(kStopped);
    track = {};
    for (const Probe& probe : probes) {
      if (Stopped(stop)) return Refused(kStopped);
      coarse.push_back(FindPeak(correlator->Correlate(probe.Signal), probe));
    }
  }
  probes.clear();

  double topPeak = 0;
  for (const Coarse& c : coarse) topPeak = std::max(topPeak, c.Peak);
  if (!(topPeak > 0)) return Refused(kNoClearMatch);

  const std::vector<int64_t> onsets = SpeechOnsets(speech);
  size_t chosen = request.Rates.size();
  Fine chosenFine;
  for (size_t k = 0; k < request.Rates.size(); ++k) {
    if (Stopped(stop)) return Refused(kStopped);
    // Rates whose peak is far below the best cannot be the fit.
    if (coarse[k].Peak < 0.8 * topPeak) continue;
    const Fine fine = FineStep(ScaledStarts(cues, request.Rates[k].Factor, request.ShiftMs), onsets, coarse[k].LagMs);
    if (chosen == request.Rates.size() || fine.Share > chosenFine.Share * 1.01) {
      chosen = k;
      chosenFine = fine;
    }
  }
  const Coarse& win = coarse[chosen];
  if (win.Clarity < kClearRatio) {
    FitResult r = Refused(kNoClearMatch);
    r.Score = win.Clarity;
    return r;
  }

  FitResult result;
  result.Fitted = true;
  result.Tag = request.Rates[chosen].Tag;
  result.Factor = request.Rates[chosen].Factor;
  result.Score = win.Clarity;
  // movie = t x factor - shift + lag = (t - offset) x factor - shift.
  const double offset = -chosenFine.LagMs / result.Factor;
  result.OffsetMs = static_cast<int32_t>(std::clamp(std::llround(offset), static_cast<long long>(INT32_MIN),
                                                    static_cast<long long>(INT32_MAX)));

  // A timing in use that the fit hardly moves and hardly beats stays.
  if (result.Tag == request.CurrentTag && std::fabs(offset - request.CurrentOffsetMs) <= kKeepReachMs) {
    const double currentLag = -static_cast<double>(request.CurrentOffsetMs) * result.Factor;
    const double currentShare = StartShare(ScaledStarts(cues, result.Factor, request.ShiftMs), onsets, currentLag);
    if (currentShare >= chosenFine.Share * (1 - kKeepMargin)) result.OffsetMs = request.CurrentOffsetMs;
  }
  return result;
}
