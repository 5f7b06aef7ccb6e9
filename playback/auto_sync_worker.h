// Automatic synchronisation in a worker thread: the movie's sound decoded
// (libs/AudioTrack), its speech found and the cues fitted to it (sync/).
// The worker touches nothing of the window and never the movie library: it
// posts its progress and its outcome to the GUI thread, where the callbacks
// run. One run at a time; Stop ends a run within a fraction of a second.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "fit.h"

struct AutoSyncJob {
  std::string Movie;
  FitRequest Request;
};

struct AutoSyncOutcome {
  enum class Kind { Fitted, Refused, NoSound, Unreadable };
  Kind What = Kind::Refused;
  FitResult Fit;
  std::string Reason;  // FFmpeg's reason for NoSound and Unreadable
};

class AutoSyncWorker : public QObject {
 public:
  explicit AutoSyncWorker(QObject* parent = nullptr) : QObject(parent) {}
  ~AutoSyncWorker() override { Stop(); }

  std::function<void(double)> OnProgress;                   // 0 to 1
  std::function<void(const AutoSyncOutcome&)> OnFinished;  // not called after Stop

  bool Running() const { return running_; }
  // Starts a run; false (and nothing started) while one runs.
  bool Start(AutoSyncJob job);
  // Ends the run in progress, if any, and waits for its thread; its
  // progress and outcome are dropped.
  void Stop();

 private:
  void Run(AutoSyncJob job, uint64_t run);
  void Finish(uint64_t run, const AutoSyncOutcome& outcome);

  std::thread thread_;
  std::atomic<bool> stop_{false};
  uint64_t run_ = 0;  // GUI thread only: posts of an older run are dropped
  bool running_ = false;
};
