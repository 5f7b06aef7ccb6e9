// Playback's side of automatic synchronisation: the "Automatic" row made in
// the synchronisation dialog, the menu command, and the end of a fit in
// progress when the movie or the subtitle it works on goes.
#include "auto_sync_panel.h"
#include "manual_sync_panel.h"
#include "playback_handler.h"
#include "synchronize_dialog.h"

void PlaybackHandler::UseAutoSync(TfmSynchronize& dialog) {
  if (autoSync_) return;
  autoSync_ = new AutoSyncPanel(*this, dialog);
  manualSync_ = new ManualSyncPanel(*this, dialog);
  // Cancel ends a fit in progress, forgets the marks and puts back the
  // timing from before the first change made in this showing, whether a
  // fit, marks or the drift offer made it.
  dialog.OnCancel = [this, dialog = QPointer<TfmSynchronize>(&dialog)] {
    if (!dialog) return false;
    StopAutoSync();
    if (manualSync_) manualSync_->ClearMarks();
    return PutBackTimingFromBefore();
  };
  dialog.OnReset = [this] {
    if (manualSync_) manualSync_->ClearMarks();
  };
}

void PlaybackHandler::SynchronizeAutomatically() {
  TfmSynchronize* dialog = synchronize_;
  if (!dialog || !autoSync_) return;
  // The dialog shows the progress; open, it starts the fit at once.
  QMetaObject::invokeMethod(autoSync_, [panel = QPointer<AutoSyncPanel>(autoSync_)] {
    if (panel) panel->AutomaticClick();
  }, Qt::QueuedConnection);
  if (!dialog->isVisible()) ShowSynchronizeDialog();
}

void PlaybackHandler::StopAutoSync() {
  if (autoSync_) autoSync_->StopWork();
}
