// The subtitle frame-rate choice and the synchronisation dialog's command.
#include <QAction>
#include <QLocale>
#include <QVariant>

#include "frame_rate_rules.h"
#include "playback_handler.h"
#include "synchronize_dialog.h"
#include "window_placement.h"

namespace {

int ActionTag(const QAction* item) { return item->property("Tag").toInt(); }

}  // namespace

// Marks the item of tag, unmarks the others and writes status panel 4.
void PlaybackHandler::ShowFrameRateChoice(int tag) {
  for (QAction* item : controls_.FrameRates) {
    if (!item) continue;
    item->setChecked(ActionTag(item) == tag);
  }
  if (controls_.CustomRate) controls_.CustomRate->setChecked(tag == kCustomRateTag);
  const std::string separator = QLocale().decimalPoint().toStdString();
  host_.SetStatusText(
      4, QString::fromStdString(SubtitleFrameRateText(tag, host_.Subtitles().FrameRate, separator)));
}

void PlaybackHandler::ChooseFrameRate(QAction* sender) {
  if (!sender) return;
  const int tag = ActionTag(sender);
  if (tag < 0 || tag > kCustomRateTag || (tag == kCustomRateTag && !(customRate_ > 0))) return;
  SubtitleState& subtitles = host_.Subtitles();
  subtitles.SetFrameRate(RateOfTag(tag));
  ShowFrameRateChoice(tag);
}

// A new movie or subtitle: the rate is the movie's again, and frame numbers
// are the movie's frames again.
void PlaybackHandler::FrameRateBackToMovie() {
  state_.SetFrameScale(1.0);
  driftRate_.reset();
  host_.SetStatusText(kDriftHintLine, QString());
  ShowFrameRateChoice(kSameAsMovieTag);
}

void PlaybackHandler::UseSynchronizeDialog(TfmSynchronize* dialog) {
  synchronize_ = dialog;
  if (!dialog) return;
  // The tick adds the offset the dialog shows, from every change on.
  state_.SetSyncOffset(dialog->Offset());
  dialog->OnOffsetChanged = [window = QPointer<QWidget>(host_.Window()), this](int32_t offset) {
    if (window) state_.SetSyncOffset(offset);
  };
  UseAutoSync(*dialog);
}

void PlaybackHandler::ShowSynchronizeDialog() {
  TfmSynchronize* dialog = synchronize_;
  if (!dialog || dialog->isVisible()) return;
  CentreOnWindow(dialog, host_.Window());
  dialog->exec();
}
