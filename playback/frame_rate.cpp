// The subtitle frame-rate choice and the synchronisation dialog's command.
#include <QAction>
#include <QLocale>
#include <QPointer>
#include <QVariant>

#include "frame_rate_rules.h"
#include "main_window.h"
#include "synchronize_dialog.h"
#include "window_placement.h"

namespace {

int ActionTag(const QAction* item) { return item->property("Tag").toInt(); }

// Marks the item of tag, unmarks the other five and writes status panel 4.
void ShowFrameRateChoice(TfmMain& w, int tag) {
  for (QAction* item : {w.SameAsMovie1, w.n001, w.n002, w.n003, w.n004, w.n005}) {
    if (!item) continue;
    item->setChecked(ActionTag(item) == tag);
  }
  const std::string separator = QLocale().decimalPoint().toStdString();
  w.SetStatusText(4, QString::fromStdString(SubtitleFrameRateText(tag, w.Subtitles().FrameRate, separator)));
}

}  // namespace

void TfmMain::n005Click(QAction* sender) {
  if (!sender) return;
  const int tag = ActionTag(sender);
  if (tag < 0 || tag >= kFrameRateTagCount) return;
  subtitles_.SetFrameRate(FrameRateForTag(tag, subtitles_.MovieFrameRate));
  ShowFrameRateChoice(*this, tag);
}

void TfmMain::FrameRateBackToMovie() { ShowFrameRateChoice(*this, kSameAsMovieTag); }

void TfmMain::UseSynchronizeDialog(TfmSynchronize* dialog) {
  synchronize_ = dialog;
  if (!dialog) return;
  // The tick adds the offset the dialog shows, from every change on.
  playback_.SetSyncOffset(dialog->Offset());
  dialog->OnOffsetChanged = [self = QPointer<TfmMain>(this)](int32_t offset) {
    if (self) self->playback_.SetSyncOffset(offset);
  };
  UseAutoSync(*dialog);
}

void TfmMain::AdjustSubtitle1Click() {
  TfmSynchronize* dialog = synchronize_;
  if (!dialog || dialog->isVisible()) return;
  CentreOnWindow(dialog, this);
  dialog->exec();
}
