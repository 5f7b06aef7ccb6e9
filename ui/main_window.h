// The main window TfmMain. Its methods are defined in the folder of their
// subsystem: ui/ (layout, start-up and settings, hooks and notifications,
// geometry, full screen, font, About), playback/ (movie control, position
// tick, frame rate, synchronisation), bitmapsubs/ (bitmap drawing, language
// choice). Pure logic lives in Qt-free functions beside them.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QSlider;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QFrame;
class ImageSurface;     // ui/image_surface.h: a widget painting its own QImage
class SubtitleLabel;    // ui/subtitle_label.h: opaque label, '&' mnemonics, centred from the top
class SubtitleDisplay;  // ui/subtitle_display.h: the image under the label, both filling it
class SubtitleDisplays;
class TfmSub;
class TfmSynchronize;
class MessageHook;    // ui/message_hook.h: the application-wide event filter
class StripSplitter;  // ui/strip_splitter.h: Splitter1 with the strip's drag rules
class WindowMessageEvent;
class QRect;
class QSize;

class TfmMain : public QWidget, public SubtitleState, public SubtitleHost {
  // Its class name "TfmMain" is how the keyboard hook library finds it.
  Q_OBJECT

 public:
  explicit TfmMain(QWidget* parent = nullptr);
  ~TfmMain() override;

  // ---- components (names as designed) ----
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Movie1 = nullptr;
  QAction* PlayFile1 = nullptr;
  QAction* ContinuedPlayFile1 = nullptr;
  QAction* Play1 = nullptr;
  QAction* Pause1 = nullptr;
  QAction* Stop1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Subtitle1 = nullptr;
  QAction* LoadSubtitle1 = nullptr;
  QAction* SetSubtitleFont1 = nullptr;
  QMenu* SubtitleFrameRate1 = nullptr;
  QAction* SameAsMovie1 = nullptr;
  QAction* n001 = nullptr;
  QAction* n002 = nullptr;
  QAction* n003 = nullptr;
  QAction* n004 = nullptr;
  QAction* n005 = nullptr;
  QAction* AdjustSubtitle1 = nullptr;
  QAction* ChangeSubtitleLanguage1 = nullptr;
  QMenu* View1 = nullptr;
  QAction* NN1 = nullptr;
  QAction* NN2 = nullptr;
  QAction* NN3 = nullptr;
  QAction* AlwaysonTop1 = nullptr;
  QMenu* About1 = nullptr;
  QAction* HalbrookHomepage1 = nullptr;
  QAction* About2 = nullptr;

  QToolBar* tlbMain = nullptr;
  QAction* tbtnOpenFile = nullptr;
  QAction* tbtnPlay = nullptr;
  QAction* tbtnPause = nullptr;
  QAction* tbtnStop = nullptr;
  QAction* tbtnLoadSub = nullptr;
  QAction* tbtnSubFont = nullptr;
  QAction* tbtnNN1 = nullptr;
  QAction* tbtnNN2 = nullptr;
  QAction* tbtnNN3 = nullptr;

  QWidget* Panel1 = nullptr;
  QSlider* tbMain = nullptr;
  QSplitter* Splitter1 = nullptr;
  QFrame* plMovie = nullptr;
  QFrame* lbSubParent = nullptr;
  // The strip's subtitle display, filling lbSubParent: the label lbSubtitle
  // in front of the image imSubtitle.
  SubtitleDisplay* StripDisplay = nullptr;
  SubtitleLabel* lbSubtitle() const;
  ImageSurface* imSubtitle() const;
  QStatusBar* sbMain = nullptr;
  QLabel* sbPanels[5] = {};
  QTimer* tmMovie = nullptr;

  // ---- fields (in the designed order after the components) ----
  MessageHook* MsgHook = nullptr;
  // BitmapMode, RawLines, Cues, TimeBased, CacheStart, CacheEnd, CacheText,
  // FrameRate, MovieFrameRate, SubtitleFile: inherited from SubtitleState.
  int32_t LastBitmapIndex = 0;
  int32_t BitmapRect[4] = {0, 0, 0, 0};  // Left, Top, Right, Bottom
  uint8_t* BitmapPixels = nullptr;
  std::string MovieFile;
  bool Seeking = false;
  int32_t VideoWidth = 0;
  int32_t VideoHeight = 0;
  int32_t FrameDX = 0;
  int32_t FrameDY = 0;
  bool FullScreen = false;
  int32_t FrameOffset = 0;
  int32_t MovieLength = 0;
  bool OnTop = false;

  // ---- status bar ----
  void SetStatusText(int panel, const QString& text);
  QString StatusText(int panel) const;

  // ---- ui/: the client area (the window below its menu bar) ----
  QWidget* ClientArea = nullptr;
  QSize ClientSize() const;
  // Resizes the window so that its client area gets this size.
  void SetClientSize(int width, int height);
  // Status bar + subtitle strip + splitter + track bar heights, as they are now.
  int32_t ExtraHeight() const;
  // The rule applied while the user drags the border: rewrites the proposed
  // outer rectangle's bottom edge (outer = the window with its menu bar).
  void WMSizing(QRect& proposed);

  // ---- ui/: start-up, settings, shutdown ----
  void FormCreate();
  void FormClose();
  void FormDestroy();
  void LoadSettings();
  void SaveSettings();
  void ApplyOnTop();
  void AlwaysonTop1Click();
  void Exit1Click();

  // ---- ui/: hooks and notifications ----
  void WMKeyNotify(int32_t key);
  void WMLeaveFullScreen();
  void WMStopPlayback();

  // ---- ui/: geometry and full screen ----
  void FitToVideo(double scale);
  void NN1Click();
  void NN2Click();
  void Splitter1Moved();
  void plMovieResize();
  void lbSubParentResize();
  void NN3Click();
  void EnterFullScreen();
  void LeaveFullScreen();
  void FormShow();

  // ---- ui/: the two subtitle displays ----
  // The strip's display and the overlay's (while there is one): what a
  // subtitle shows is changed through this, in both at once.
  SubtitleDisplays Displays() const;

  // ---- ui/: font, home page, About ----
  void SetSubtitleFont1Click();
  void HalbrookHomepage1Click();
  void About2Click();

  // ---- playback/: movie control ----
  void OpenMovie();
  void StartMovie();
  void AutoLoadSubtitle();
  void PlayFile1Click();
  void ContinuedPlayFile1Click();
  void DropFileTarget1Drop(const QStringList& files);
  void Play1Click();
  void Pause1Click();
  void Stop1Click();
  void ApplicationEvents1Idle();

  // ---- playback/: position tick, frame rate, synchronisation ----
  void tmMovieTimer();
  void n005Click(QAction* sender);
  void AdjustSubtitle1Click();

  // ---- subtitles (window side) ----
  // The code page the loaded text subtitle's cues are shown in, found once
  // per load from the file's bytes; empty: the locale's legacy page.
  std::string SubtitleCodePage;
  void LoadSubtitle(const std::string& name);
  void LoadSubtitle1Click();
  void ChangeSubtitleLanguage1Click();

  // ---- bitmapsubs/ ----
  void ChooseLanguage();
  void DrawBitmapSubtitle();
  void ClearBitmapSubtitle();

  // ---- SubtitleHost ----
  void ShowMessage(const MessageBoxRequest& box) override;
  void LoadBitmapSet(const std::string& pathWithoutExtension) override;
  void FrameRateBackToMovie() override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildMenus();     // ui/main_menu.cpp
  void BuildControls();  // ui/main_layout.cpp
  void ConnectHandlers();
  void DispatchWindowMessage(const WindowMessageEvent& m);
  // ui/window_geometry.cpp: a size the window did not ask for comes from the
  // user dragging the border; the rule is applied once the drag is over.
  void FollowUserResize();
  void ApplySizingRule();
  // ui/startup.cpp: a window manager forgets the keep-above state of a window
  // it no longer shows; it is given again each time the window is mapped.
  void KeepOnTopWhenMapped();
  // Sizes this window asked for itself: their resize is not a user's drag.
  int pendingWidth_ = -1, pendingHeight_ = -1;
  int lastSizingWidth_ = -1, lastSizingHeight_ = -1;
  QTimer* sizingWatch_ = nullptr;  // polls for the end of a border drag
  int buttonUpTicks_ = 0;
};

// The application's single references to its long-lived windows, set by the
// program start in creation order.
extern TfmMain* fmMain;
extern TfmSub* fmSub;
extern TfmSynchronize* fmSynchronize;
