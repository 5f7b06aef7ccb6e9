/*
 * Runs one synchronisation job on its own thread: the movie's audio is decoded into a
 * SpeechDetector, then the cues are fitted to the detected speech. Progress and the outcome are
 * posted back to the worker object's thread together with the run number. run_ moves on at every
 * Start and Stop, so anything posted by an ended run is dropped there. stop_ is the only member
 * the thread function reads directly while the run goes on.
 */
#include "auto_sync_worker.h"

#include <QMetaObject>
#include <cmath>

#include <pthread.h>

#include "audio_track.h"
#include "speech_track.h"

namespace {

struct DecodeContext {
  SpeechDetector* Detector;
  const std::atomic<bool>* Stop;
  std::function<void(double)> Progress;
  int LastPercent = -1;
};

int TakeSamples(void* user, const int16_t* samples, size_t count, double progress) {
  auto* c = static_cast<DecodeContext*>(user);
  // Once Stop sets stop_, this returns 1 instead of 0 and the samples are not fed.
  if (c->Stop->load(std::memory_order_relaxed)) return 1;
  c->Detector->Feed(samples, count);
  const int percent = static_cast<int>(std::floor(progress * 100));
  // Progress is posted only when the whole percent changes: 0.123 and then 0.127 both give 12, so
  // the second is not posted.
  if (percent != c->LastPercent) {
    c->LastPercent = percent;
    c->Progress(progress);
  }
  return 0;
}

}  // namespace

bool AutoSyncWorker::Start(AutoSyncJob job) {
  if (running_) return false;
  // Assigning to a joinable std::thread would call std::terminate.
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  running_ = true;
  const uint64_t run = ++run_;
  thread_ = std::thread([this, job = std::move(job), run]() mutable { Run(std::move(job), run); });
  return true;
}

void AutoSyncWorker::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  // An outcome posted just before the join is dropped by Finish when it arrives, because its run
  // number no longer matches.
  ++run_;
  running_ = false;
}

void AutoSyncWorker::Run(AutoSyncJob job, uint64_t run) {
  // Named so that a debugger, top and the memory benchmark can tell it.
  pthread_setname_np(pthread_self(), "qv-autosync");
  AutoSyncOutcome outcome;
  try {
    SpeechDetector detector;
    DecodeContext context{&detector, &stop_, [this, run](double p) {
                            QMetaObject::invokeMethod(
                                this, [this, run, p] {
                                  // Runs on the object's thread, where run_ may be read; a stopped
                                  // run's number no longer matches it.
                                  if (run == run_ && OnProgress) OnProgress(p);
                                },
                                Qt::QueuedConnection);
                          }};
    char reason[256] = {};
    const int decoded = AudioTrackDecode(job.Movie.c_str(), TakeSamples, &context, nullptr, reason, sizeof reason);
    // A stopped run returns without posting anything.
    if (decoded == AUDIO_TRACK_STOPPED || stop_) return;
    if (decoded == AUDIO_TRACK_NO_SOUND || decoded == AUDIO_TRACK_UNREADABLE) {
      outcome.What = decoded == AUDIO_TRACK_NO_SOUND ? AutoSyncOutcome::Kind::NoSound : AutoSyncOutcome::Kind::Unreadable;
      outcome.Reason = reason;
    } else {
      outcome.Fit = FitCuesToSpeech(detector.Track(), job.Request, &stop_);
      if (stop_) return;
      outcome.What = outcome.Fit.Fitted ? AutoSyncOutcome::Kind::Fitted : AutoSyncOutcome::Kind::Refused;
    }
  } catch (const std::exception& e) {
    outcome.What = AutoSyncOutcome::Kind::Unreadable;
    outcome.Reason = e.what();
  }
  QMetaObject::invokeMethod(this, [this, run, outcome] { Finish(run, outcome); }, Qt::QueuedConnection);
}

void AutoSyncWorker::Finish(uint64_t run, const AutoSyncOutcome& outcome) {
  if (run != run_) return;
  // Posting the outcome is the thread's last act; joining waits for it to return.
  if (thread_.joinable()) thread_.join();
  // running_ is cleared before the callback so that the callback may start another run.
  running_ = false;
  if (OnFinished) OnFinished(outcome);
}
