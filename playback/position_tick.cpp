// The position tick: every 100 ms while a movie runs, move the track bar,
// write the position text and show the subtitle of the current frame.
#include <QSlider>
#include <QSpinBox>

#include "code_page.h"
#include "libraries.h"
#include "main_window.h"
#include "subtitle_display.h"
#include "synchronize_dialog.h"
#include "tick_rules.h"

namespace {

// The offset of the synchronisation dialog, read afresh on every tick.
int32_t SynchronisationOffset() {
  return fmSynchronize && fmSynchronize->seSyn ? fmSynchronize->seSyn->value() : 0;
}

}  // namespace

void TfmMain::tmMovieTimer() {
  int32_t frame = 0;
  GetPos(&frame);
  if (!Seeking) tbMain->setValue(frame);
  const TickPositions t = ComputeTickPositions(frame, FrameOffset, SynchronisationOffset(), FrameRate);
  if (t.ShowsClock) SetStatusText(0, QString::fromStdString(PositionText(t.ShownPosition, FrameRate)));

  if (BitmapMode) {
    Displays().ShowImage();
    // Without a usable rate there is no movie time to ask for: the images
    // stay black.
    if (!(FrameRate > 0)) {
      ClearBitmapSubtitle();
      return;
    }
    if ((GetFrame(MillisecondsAt(t.LookupPosition, FrameRate)) & 0xFF) != 0) {
      DrawBitmapSubtitle();
    } else {
      ClearBitmapSubtitle();
    }
    return;
  }

  const std::string& cue = CueTextAt(t.LookupPosition);
  Displays().ShowText(QString::fromStdString(SubtitleCodePage.empty() ? DecodeSubtitleText(cue)
                                                                      : DecodeTextWith(cue, SubtitleCodePage)));
}
