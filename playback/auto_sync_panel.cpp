/*
 * Adds the "Automatic" row to the synchronisation dialog and drives an AutoSyncWorker from it.
 * AutomaticClick gathers the cues, the candidate frame rates and the current offset into a job.
 * The worker's progress fills the bar, and Finished turns its outcome into a message or, for a
 * fit, into a new timing applied through the playback handler. An event filter on the dialog
 * starts a fresh showing on Show and stops the work on Hide.
 */
#include "auto_sync_panel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

#include "cue_track.h"
#include "frame_rate_rules.h"
#include "libraries.h"
#include "playback_handler.h"
#include "synchronize_dialog.h"

namespace {

constexpr int kRowTop = 104;
constexpr int kDialogHeight = 154;

// The pictures of the bitmap set's chosen language as cue spans: they are
// timed by the clock, as a clock-timed text file's cues are, and the tick
// looks them up through the same offset and rate.
std::vector<CueSpan> PictureSpans() {
  std::vector<int32_t> times;
  int32_t count = GetPictureTimes(nullptr, 0);
  // The first call, with no buffer, gives the count; the buffer is then sized for a start and an
  // end per picture and filled, and filled again if the count grew between calls.
  while (count > 0 && times.size() < 2 * static_cast<size_t>(count)) {
    times.assign(2 * static_cast<size_t>(count), 0);
    count = GetPictureTimes(times.data(), count);
  }
  std::vector<CueSpan> spans;
  // Only the pairs the last call reported are used; each picture's end is made inclusive, so 1000
  // to 3000 becomes the span 1000..2999, and a picture whose end is not after its start is
  // dropped.
  for (size_t i = 0; i + 1 < times.size() && i / 2 < static_cast<size_t>(std::max(count, 0)); i += 2)
    if (times[i + 1] > times[i]) spans.push_back({times[i], int64_t{times[i + 1]} - 1});
  return spans;
}

}  // namespace

AutoSyncPanel::AutoSyncPanel(PlaybackHandler& playback, TfmSynchronize& dialog)
    : QObject(&dialog), playback_(playback), dialog_(dialog) {
  // The widgets are children of the dialog, which owns and deletes them; the panel itself is also
  // a QObject child of the dialog.
  dialog.setFixedSize(dialog.width(), kDialogHeight);
  btnAutomatic = new QPushButton(QStringLiteral("Automatic"), &dialog);
  btnAutomatic->setObjectName(QStringLiteral("btnAutomatic"));
  btnAutomatic->setGeometry(8, kRowTop, 75, 25);
  btnAutomatic->setAutoDefault(false);
  pbAutomatic = new QProgressBar(&dialog);
  pbAutomatic->setObjectName(QStringLiteral("pbAutomatic"));
  pbAutomatic->setGeometry(90, kRowTop + 3, 140, 19);
  pbAutomatic->setRange(0, 100);
  pbAutomatic->setValue(0);
  pbAutomatic->setTextVisible(false);
  btnStop = new QPushButton(QStringLiteral("Stop"), &dialog);
  btnStop->setObjectName(QStringLiteral("btnStopAutomatic"));
  btnStop->setGeometry(236, kRowTop, 54, 25);
  btnStop->setAutoDefault(false);
  lbAutomatic = new QLabel(&dialog);
  lbAutomatic->setObjectName(QStringLiteral("lbAutomatic"));
  lbAutomatic->setGeometry(8, kRowTop + 30, 282, 16);
  ShowRunning(false);

  connect(btnAutomatic, &QPushButton::clicked, this, &AutoSyncPanel::AutomaticClick);
  connect(btnStop, &QPushButton::clicked, this, &AutoSyncPanel::StopClick);
  // Progress from 0 to 1 becomes a whole percent: 0.456 shows as 46.
  worker_.OnProgress = [this](double p) { pbAutomatic->setValue(static_cast<int>(std::lround(p * 100))); };
  worker_.OnFinished = [this](const AutoSyncOutcome& outcome) { Finished(outcome); };
  // The filter sees the dialog's Show and Hide events; see eventFilter.
  dialog.installEventFilter(this);
}

void AutoSyncPanel::AutomaticClick() {
  // This call also arrives queued from the menu command, so a run already in progress is reported
  // rather than restarted.
  if (worker_.Running()) {
    Say(QStringLiteral("Already synchronizing: wait for it or press Stop."));
    return;
  }
  const SubtitleState& subtitles = playback_.Host().Subtitles();
  const double movieRate = subtitles.MovieFrameRate;
  // Written as !(rate > 0) so that a NaN rate is refused as well.
  if (!playback_.State().HasMovie() || !(movieRate > 0)) {
    Say(QStringLiteral("Play a movie first."));
    return;
  }
  AutoSyncJob job;
  job.Movie = playback_.State().MovieFile();
  FitRequest& request = job.Request;
  request.Cues = subtitles.BitmapMode ? PictureSpans() : SpeechCueSpans(subtitles.Cues, subtitles.TimeBased, movieRate);
  if (request.Cues.empty()) {
    Say(subtitles.BitmapMode ? QStringLiteral("No picture in the subtitle: the timing was left as it was.")
                             : QStringLiteral("No spoken line in the subtitle: the timing was left as it was."));
    return;
  }
  // Bitmap pictures are timed by the clock: the rate moves them too.
  const bool clockTimed = subtitles.BitmapMode || subtitles.TimeBased;
  const int current = playback_.CheckedRateTag();
  const double currentFactor = playback_.RateOfTag(current) / movieRate;
  request.CurrentTag = current;
  // The frame offset is turned into milliseconds at the movie's rate: 50 frames at 25 fps give
  // 2000 ms.
  request.ShiftMs = std::llround(playback_.State().FrameOffset() * 1000.0 / movieRate);
  // The current rate always comes first; frame-numbered cues are tried only at this rate, with
  // factor 1, since the rate does not move them.
  request.Rates.push_back({current, clockTimed ? currentFactor : 1.0});
  if (clockTimed) {
    offsetScale_ = 1.0;
    // For clock-timed cues every other rate tag is offered as well, each as its rate over the
    // movie's rate.
    for (int tag = 0; tag < kFrameRateTagCount; ++tag)
      if (tag != current) request.Rates.push_back({tag, FrameRateForTag(tag, movieRate) / movieRate});
  } else {
    // Frame-numbered cues stay on their frames at every rate; only the
    // offset moves them, by offset x rate / movie rate.
    offsetScale_ = currentFactor;
  }
  // For example, with a movie at 25 fps, frame-numbered cues and a current rate of 23.976, the
  // scale is about 0.959, so a dialog offset of 1000 is sent as 959; Finished divides the fitted
  // offset by the same scale to get back to the dialog's units.
  request.CurrentOffsetMs = static_cast<int32_t>(std::lround(dialog_.Offset() * offsetScale_));
  // Start returns false only while a run is in progress, which the check above rules out.
  worker_.Start(std::move(job));
  pbAutomatic->setValue(0);
  ShowRunning(true);
  Say(QStringLiteral("Listening to the movie..."));
}

void AutoSyncPanel::StopClick() {
  if (!worker_.Running()) return;
  worker_.Stop();
  ShowRunning(false);
  Say(QStringLiteral("Stopped: the timing was left as it was."));
}

void AutoSyncPanel::StopWork() {
  if (!worker_.Running()) return;
  worker_.Stop();
  ShowRunning(false);
  // Clears the line; StopClick differs only in saying that it stopped.
  Say(QString());
}

void AutoSyncPanel::Finished(const AutoSyncOutcome& outcome) {
  ShowRunning(false);
  using Kind = AutoSyncOutcome::Kind;
  if (outcome.What == Kind::NoSound) {
    Say(QStringLiteral("The movie has no sound: the timing was left as it was."));
  } else if (outcome.What == Kind::Unreadable) {
    Say(QStringLiteral("The movie's sound cannot be read: the timing was left as it was."));
  } else if (outcome.What == Kind::Refused) {
    if (outcome.Fit.Refusal == kNoSpeech)
      Say(QStringLiteral("No speech found in the movie: the timing was left as it was."));
    else
      Say(QStringLiteral("No clear match: the timing was left as it was."));
  } else {
    // The timing is remembered before it changes, so Cancel can put it back.
    playback_.RememberTimingBefore();
    const int32_t offset = static_cast<int32_t>(std::lround(outcome.Fit.OffsetMs / offsetScale_));
    PlaybackHandler::Timing timing = playback_.CurrentTiming();
    timing.OffsetMs = offset;
    timing.Tag = outcome.Fit.Tag;
    playback_.ApplyTiming(timing);
    pbAutomatic->setValue(100);
    // The custom rate action is the default for the custom tag, but any rate action whose Tag
    // property matches replaces it; with neither, the rate text is empty.
    const QAction* item = outcome.Fit.Tag == kCustomRateTag ? playback_.Controls().CustomRate : nullptr;
    for (QAction* rate : playback_.Controls().FrameRates)
      if (rate && rate->property("Tag").toInt() == outcome.Fit.Tag) item = rate;
    Say(QStringLiteral("Fitted: %1 ms, frame rate %2.").arg(offset).arg(item ? item->text() : QString()));
  }
}

void AutoSyncPanel::ShowRunning(bool running) {
  btnAutomatic->setEnabled(!running);
  btnStop->setEnabled(running);
}

void AutoSyncPanel::Say(const QString& line) { lbAutomatic->setText(line); }

bool AutoSyncPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &dialog_) {
    if (event->type() == QEvent::Show) {
      // Each showing starts anew: Cancel restores the timing from before the first change made
      // after this point.
      playback_.ForgetTimingBefore();
      // While a run goes on, the bar and the line keep showing it.
      if (!worker_.Running()) {
        pbAutomatic->setValue(0);
        Say(QString());
      }
    } else if (event->type() == QEvent::Hide) {
      // Hiding ends any run without a word, so no fit is applied to a closed dialog.
      StopWork();
    }
  }
  // Events are passed to the base class, which lets them through.
  return QObject::eventFilter(watched, event);
}
