// The position tick: every 100 ms while a movie runs, move the track bar,
// write the position text and show the subtitle of the current frame.
#include <QSlider>

#include "code_page.h"
#include "libraries.h"
#include "playback_handler.h"
#include "subtitle_display.h"
#include "tick_rules.h"

void PlaybackHandler::Tick() {
  int32_t frame = 0;
  GetPos(&frame);
  if (!state_.Seeking()) controls_.TrackBar->setValue(frame);
  SubtitleState& subtitles = host_.Subtitles();
  const double rate = subtitles.FrameRate;
  // The synchronisation offset is a value: the one the dialog last showed.
  // Frame-numbered cues follow the frame scale two marks solved.
  const double scale = !subtitles.BitmapMode && !subtitles.TimeBased ? state_.FrameScale() : 1.0;
  const TickPositions t = ComputeTickPositions(frame, state_.FrameOffset(), state_.SyncOffset(), rate, scale);
  if (t.ShowsClock) host_.SetStatusText(0, QString::fromStdString(PositionText(t.ShownPosition, rate)));

  if (subtitles.BitmapMode) {
    host_.Displays().ShowImage();
    // Without a usable rate there is no movie time to ask for: the images
    // stay black.
    if (!(rate > 0)) {
      host_.ClearBitmapSubtitle();
      return;
    }
    if ((GetFrame(MillisecondsAt(t.LookupPosition, rate)) & 0xFF) != 0) {
      host_.DrawBitmapSubtitle();
    } else {
      host_.ClearBitmapSubtitle();
    }
    return;
  }

  const std::string& cue = subtitles.CueTextAt(t.LookupPosition);
  const std::string& codePage = host_.SubtitleCodePage();
  host_.Displays().ShowText(
      QString::fromStdString(codePage.empty() ? DecodeSubtitleText(cue) : DecodeTextWith(cue, codePage)));
}
