// What playback needs of the window it plays in. The window hands over the
// controls playback drives (PlaybackControls) once they are made, and
// answers the rest through PlaybackHost. The main window (ui/) implements it.
#pragma once

#include <QString>
#include <string>

#include "subtitle_display.h"
#include "subtitle_host.h"
#include "subtitle_state.h"

class QAction;
class QSlider;
class QTimer;
class QWidget;

struct PlaybackControls {
  QWidget* MovieArea = nullptr;  // the movie is drawn into it
  QTimer* Tick = nullptr;        // the position tick
  QSlider* TrackBar = nullptr;
  // The commands enabled by the state of the movie, each as its menu item
  // and its toolbar button (any may be missing).
  QAction* PlayFile[2] = {};
  QAction* Play[2] = {};
  QAction* Pause[2] = {};
  QAction* Stop[2] = {};
  QAction* View[6] = {};  // Origin Size, Double Size, Full Screen
  QAction* ContinuedPlayFile = nullptr;
  QAction* ChangeSubtitleLanguage = nullptr;
  // Subtitle > Subtitle FrameRate: "Same As Movie" and the five rates, each
  // with its index as its "Tag" property.
  QAction* FrameRates[6] = {};
  // The seventh item, "Custom (24.123)" (tag 6), hidden until a rate is
  // solved.
  QAction* CustomRate = nullptr;
};

// SetStatusText's line after the five panels: the drift hint.
inline constexpr int kDriftHintLine = 5;

class PlaybackHost {
 public:
  virtual ~PlaybackHost() = default;
  // The window: dialogs are centred on it and end with it.
  virtual QWidget* Window() = 0;
  // The subtitle store, and the character set its text cues are shown in
  // (empty: the locale's legacy page).
  virtual SubtitleState& Subtitles() = 0;
  virtual const std::string& SubtitleCodePage() const = 0;
  // The strip's and the overlay's displays, changed together.
  virtual SubtitleDisplays Displays() const = 0;
  virtual void SetStatusText(int panel, const QString& text) = 0;
  virtual void ShowMessage(const MessageBoxRequest& box) = 0;
  // Sizes the window to the movie's picture at scale.
  virtual void FitToVideo(double scale) = 0;
  virtual void LoadSubtitle(const std::string& name) = 0;
  // The subtitle name is about to be loaded with LoadSubtitle while the
  // movie opens: it may be read meanwhile, elsewhere than on this thread.
  // Drop: it will not be loaded after all.
  virtual void ReadSubtitleAhead(const std::string& name) { (void)name; }
  virtual void DropSubtitleReadAhead() {}
  // Bitmap subtitles: draw the picture due now, paint both images black, or
  // let the next due picture be drawn again (a new movie).
  virtual void DrawBitmapSubtitle() = 0;
  virtual void ClearBitmapSubtitle() = 0;
  virtual void ForgetBitmapPicture() = 0;
};
