// How long "Stop" holds the window during an automatic fit: the worker of the
// Synchronize dialog is started on a movie and its subtitle, stopped at a
// moment of its run, and the time AutoSyncWorker::Stop takes (the stop flag
// seen, the thread joined: the GUI thread waits that long) is measured.
//
// Stops fall while the sound is decoded (at a share of the progress bar) and
// while the cues are fitted (at a share of the fit's time, measured by a
// first whole run). Each case prints its worst latency and its ratio to the
// 0.2 s a user may wait.
//
//   bench_autosync_stop MOVIE SUBTITLE [benchmark options]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "auto_sync_worker.h"
#include "cue_track.h"
#include "frame_rate_rules.h"
#include "loader.h"
#include "subtitle_host.h"
#include "subtitle_state.h"

namespace {

constexpr double kLimitSeconds = 0.2;

std::string g_movie, g_subtitle;

class SilentHost : public SubtitleHost {
 public:
  void ShowMessage(const MessageBoxRequest& box) override { std::fprintf(stderr, "%s\n", box.Text.c_str()); }
  void LoadBitmapSet(const std::string&) override {}
  void FrameRateBackToMovie() override {}
};

AutoSyncJob MakeJob() {
  SubtitleState state;
  state.MovieFrameRate = state.FrameRate = 25;
  SilentHost host;
  LoadSubtitle(state, host, g_subtitle);
  AutoSyncJob job;
  job.Movie = g_movie;
  job.Request.Cues = SpeechCueSpans(state.Cues, state.TimeBased, 25);
  job.Request.Rates.push_back({kSameAsMovieTag, 1.0});
  for (int tag = 1; tag < kFrameRateTagCount; ++tag) job.Request.Rates.push_back({tag, FrameRateForTag(tag, 25) / 25});
  return job;
}

// Decoding is over once the progress bar is this full; the fit follows.
constexpr double kDecoded = 0.98;

struct Timing {
  double Decoding = 0, Fitting = 0;
};
Timing g_run;

// One whole run, to place the stops in the fit.
Timing WholeRun() {
  AutoSyncWorker worker;
  bool done = false;
  double decoded = 0;
  QElapsedTimer clock;
  worker.OnProgress = [&](double p) {
    if (p >= kDecoded && decoded == 0) decoded = clock.nsecsElapsed() / 1e9;
  };
  worker.OnFinished = [&](const AutoSyncOutcome&) { done = true; };
  clock.start();
  worker.Start(MakeJob());
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return {decoded, clock.nsecsElapsed() / 1e9 - decoded};
}

// Runs the worker until `due` says the moment has come, stops it there and
// returns how long Stop took; negative when the run ended first.
template <typename Due>
double StopWhen(const AutoSyncJob& job, Due due) {
  AutoSyncWorker worker;
  bool finished = false;
  double progress = 0, decodedAt = -1;
  QElapsedTimer clock;
  clock.start();
  worker.OnProgress = [&](double p) {
    progress = p;
    if (p >= kDecoded && decodedAt < 0) decodedAt = clock.nsecsElapsed() / 1e9;
  };
  worker.OnFinished = [&](const AutoSyncOutcome&) { finished = true; };
  worker.Start(job);
  // The GUI thread goes on with its events until the moment of the stop, as
  // the window does while the dialog shows the progress.
  while (!finished && !due(progress, decodedAt < 0 ? -1.0 : clock.nsecsElapsed() / 1e9 - decodedAt))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
  if (finished) return -1;
  const auto before = std::chrono::steady_clock::now();
  worker.Stop();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

void Report(benchmark::State& state, double worst, int endedFirst) {
  state.counters["worst_ms"] = worst * 1000;
  state.counters["ratio_to_0.2s"] = worst / kLimitSeconds;
  if (endedFirst > 0) state.counters["ended_before_stop"] = endedFirst;
}

template <typename Due>
void Measure(benchmark::State& state, Due due) {
  const AutoSyncJob job = MakeJob();
  double worst = 0;
  int endedFirst = 0;
  for (auto _ : state) {
    const double seconds = StopWhen(job, due);
    if (seconds < 0) {
      ++endedFirst;
      state.SetIterationTime(0);
      continue;
    }
    state.SetIterationTime(seconds);
    if (seconds > worst) worst = seconds;
  }
  Report(state, worst, endedFirst);
}

// Stopped while decoding, at range(0) tenths of the progress bar.
void BM_StopWhileDecoding(benchmark::State& state) {
  const double share = state.range(0) / 10.0;
  Measure(state, [share](double progress, double) { return progress >= share; });
}

// Stopped while fitting, at range(0) sixths of the fit's time.
void BM_StopWhileFitting(benchmark::State& state) {
  const double after = g_run.Fitting * state.range(0) / 6.0;
  state.counters["after_decoding_s"] = after;
  Measure(state, [after](double, double sinceDecoded) { return sinceDecoded >= after; });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_autosync_stop MOVIE SUBTITLE [benchmark options]\n");
    return 2;
  }
  g_movie = argv[1];
  g_subtitle = argv[2];
  g_run = WholeRun();
  std::printf("whole run: decoding %.2f s, fit %.2f s\n", g_run.Decoding, g_run.Fitting);
  benchmark::RegisterBenchmark("StopWhileDecoding", BM_StopWhileDecoding)
      ->DenseRange(1, 9, 2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StopWhileFitting", BM_StopWhileFitting)
      ->DenseRange(0, 5)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
