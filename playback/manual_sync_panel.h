// The synchronisation dialog's rows for synchronising by hand: "Line is
// spoken now" marks the cue it names (the one shown last, or the next one;
// the arrows choose another) at the movie's current time. One mark sets the
// offset; a second one at least a tenth of the movie away sets the offset
// and the speed. Under it, the drift hint's rate offered in one click.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "two_point.h"

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class PlaybackHandler;
class TfmSynchronize;

class ManualSyncPanel : public QObject {
 public:
  ManualSyncPanel(PlaybackHandler& playback, TfmSynchronize& dialog);

  QPushButton* btnMark = nullptr;     // "Line is spoken now"
  QToolButton* btnEarlier = nullptr;  // the cue before the one named
  QToolButton* btnLater = nullptr;    // the cue after it
  QLabel* lbTakes = nullptr;          // which cue a mark takes now
  QLabel* lbMarks = nullptr;          // what the marks did
  QPushButton* btnDriftRate = nullptr;  // "Use 23.976 fps", when the drift hint found one

  void MarkClick();
  void ClearMarks();
  // Shows or hides the drift offer for the loaded subtitle.
  void ShowDriftOffer();
  void UseDriftRate();
  // The cue a mark would take now: its place among the cues in order of
  // their starts; empty when there is none.
  std::optional<size_t> CueToTake() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCueToTake();
  void Say(const QString& line);

  PlaybackHandler& playback_;
  TfmSynchronize& dialog_;
  QTimer* follow_ = nullptr;  // keeps "Takes" up to date while the dialog shows
  std::vector<SyncMark> marks_;
  int step_ = 0;  // the arrows' choice: cues after (or before) the one picked
};
