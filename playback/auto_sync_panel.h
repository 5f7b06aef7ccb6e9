// The "Automatic" row of the synchronisation dialog: starts the automatic
// fit of the loaded subtitle to the playing movie (AutoSyncWorker), shows
// its progress, stops it, and applies what it finds where the user's own
// choices go: the offset into the dialog's spin edit, the rate through the
// "Subtitle FrameRate" menu.
#pragma once

#include <QObject>
#include <cstdint>

#include "auto_sync_worker.h"

class QLabel;
class QProgressBar;
class QPushButton;
class PlaybackHandler;
class TfmSynchronize;

class AutoSyncPanel : public QObject {
 public:
  AutoSyncPanel(PlaybackHandler& playback, TfmSynchronize& dialog);

  QPushButton* btnAutomatic = nullptr;  // "Automatic"
  QProgressBar* pbAutomatic = nullptr;
  QPushButton* btnStop = nullptr;       // "Stop"
  QLabel* lbAutomatic = nullptr;        // one line: what the last request did

  void AutomaticClick();
  void StopClick();
  // Ends the work in progress without a word (closing the movie, loading
  // another subtitle, closing the dialog).
  void StopWork();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finished(const AutoSyncOutcome& outcome);
  void ShowRunning(bool running);
  void Say(const QString& line);

  PlaybackHandler& playback_;
  TfmSynchronize& dialog_;
  AutoSyncWorker worker_;
  double offsetScale_ = 1.0;  // frame-numbered cues: the fit's offset over the dialog's
};
