// The position tick: every 100 ms while a movie runs, move the track bar,
// write the position text and show the subtitle of the current frame.
#include <QSlider>

#include "code_page.h"
#include "libraries.h"
#include "main_window.h"
#include "subtitle_display.h"
#include "tick_rules.h"

void TfmMain::tmMovieTimer() {
  int32_t frame = 0;
  GetPos(&frame);
  if (!playback_.Seeking()) tbMain->setValue(frame);
  const double rate = subtitles_.FrameRate;
  // The synchronisation offset is a value: the one the dialog last showed.
  const TickPositions t = ComputeTickPositions(frame, playback_.FrameOffset(), playback_.SyncOffset(), rate);
  if (t.ShowsClock) SetStatusText(0, QString::fromStdString(PositionText(t.ShownPosition, rate)));

  if (subtitles_.BitmapMode) {
    Displays().ShowImage();
    // Without a usable rate there is no movie time to ask for: the images
    // stay black.
    if (!(rate > 0)) {
      ClearBitmapSubtitle();
      return;
    }
    if ((GetFrame(MillisecondsAt(t.LookupPosition, rate)) & 0xFF) != 0) {
      DrawBitmapSubtitle();
    } else {
      ClearBitmapSubtitle();
    }
    return;
  }

  const std::string& cue = subtitles_.CueTextAt(t.LookupPosition);
  Displays().ShowText(QString::fromStdString(subtitleCodePage_.empty() ? DecodeSubtitleText(cue)
                                                                       : DecodeTextWith(cue, subtitleCodePage_)));
}
