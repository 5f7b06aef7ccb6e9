// The main window TfmMain. Its own methods are defined in ui/ (layout,
// start-up and settings, hooks and notifications, geometry, full screen,
// font, About, loading subtitles). It holds two handlers, each in its own
// folder with its own state, that know the window only through an interface
// of their folder which TfmMain implements:
//   playback_ (playback/playback_handler.h, PlaybackHandler): movie control,
//     the position tick, frame rate, synchronisation; it keeps
//     PlaybackState (playback/playback_state.h: the movie, its picture size,
//     continued play, the track bar held, the synchronisation offset) and
//     asks the window through PlaybackHost (playback/playback_host.h); the
//     controls it drives are handed to it once (PlaybackControls).
//   bitmaps_ (bitmapsubs/bitmap_handler.h, BitmapHandler): bitmap drawing
//     and the language choice; it keeps BitmapPictures
//     (bitmapsubs/bitmap_pictures.h: the picture drawn last) and asks the
//     window through BitmapHost (bitmapsubs/bitmap_host.h).
// The window's commands of those subsystems (the menu handlers below) pass
// straight on to them, so ui/ includes playback/ and bitmapsubs/ and never
// the other way round. The widgets it is built of live in widgets/. Pure
// logic lives in Qt-free functions beside each. Beside each name: its menu
// caption (or when it runs) and the file that defines it.
//
// Subtitles() (subtitles/subtitle_state.h: the cues, their unit, the frame
// rates, the subtitle file, bitmap mode) is the subtitle store. The window's
// own fields (frame size, full screen, always on top) are private, read
// through accessors. The overlay and the synchronisation dialog are handed
// to it by ProgramWindows (ui/program_windows.h); no window is reached
// through a global.
#pragma once

#include <QString>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <string>

#include "bitmap_handler.h"
#include "playback_handler.h"
#include "subtitle_host.h"
#include "subtitle_read_ahead_rules.h"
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
class ImageSurface;     // widgets/image_surface.h: a widget painting its own QImage
class SubtitleLabel;    // widgets/subtitle_label.h: opaque label, '&' mnemonics, centred from the top
class SubtitleDisplay;  // widgets/subtitle_display.h: the image under the label, both filling it
class SubtitleDisplays;
class TfmSub;
class TfmSynchronize;
class MessageHook;    // ui/message_hook.h: the application-wide event filter
class StripSplitter;  // widgets/strip_splitter.h: Splitter1 with the strip's drag rules
class WindowMessageEvent;
class QRect;
class QSize;

class TfmMain : public QWidget, public SubtitleHost, public PlaybackHost, public BitmapHost {
  // Its class name "TfmMain" is how the keyboard hook library finds it.
  Q_OBJECT

 public:
  explicit TfmMain(QWidget* parent = nullptr);
  ~TfmMain() override;

  // ---- components (names as designed), made by ui/main_menu.cpp (menus)
  // and ui/main_layout.cpp (toolbar, controls) ----
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Movie1 = nullptr;  // Movie
  QAction* PlayFile1 = nullptr;  // Movie > Play File ...
  QAction* ContinuedPlayFile1 = nullptr;  // Movie > Continued Play File ...
  QAction* Play1 = nullptr;  // Movie > Play
  QAction* Pause1 = nullptr;  // Movie > Pause
  QAction* Stop1 = nullptr;  // Movie > Stop
  QAction* Exit1 = nullptr;  // Movie > Exit
  QMenu* Subtitle1 = nullptr;  // Subtitle
  QAction* LoadSubtitle1 = nullptr;  // Subtitle > Load Subtitle ...
  QAction* SetSubtitleFont1 = nullptr;  // Subtitle > Set Subtitle Font ...
  QMenu* SubtitleFrameRate1 = nullptr;  // Subtitle > Subtitle FrameRate
  QAction* SameAsMovie1 = nullptr;  // Subtitle FrameRate > Same As Movie
  QAction* n001 = nullptr;  // Subtitle FrameRate > 23.976
  QAction* n002 = nullptr;  // Subtitle FrameRate > 24.000
  QAction* n003 = nullptr;  // Subtitle FrameRate > 25.000
  QAction* n004 = nullptr;  // Subtitle FrameRate > 29.970
  QAction* n005 = nullptr;  // Subtitle FrameRate > 30.000
  QAction* CustomRate1 = nullptr;  // Subtitle FrameRate > Custom (24.123), once two marks solved a rate
  QAction* AdjustSubtitle1 = nullptr;  // Subtitle > Synchronize Subtitle
  QAction* AutomaticSync1 = nullptr;  // Subtitle > Synchronize Automatically
  QAction* SaveSynchronized1 = nullptr;  // Subtitle > Save Synchronized Subtitle As...
  QAction* ChangeSubtitleLanguage1 = nullptr;  // Subtitle > Change Subtitle Language
  QMenu* View1 = nullptr;  // View
  QAction* NN1 = nullptr;  // View > Origin Size
  QAction* NN2 = nullptr;  // View > Double Size
  QAction* NN3 = nullptr;  // View > Full Screen
  QAction* AlwaysonTop1 = nullptr;  // View > Always on Top
  QMenu* About1 = nullptr;  // About
  QAction* HalbrookHomepage1 = nullptr;  // About > Halbrook Homepage
  QAction* About2 = nullptr;  // About > About ...

  QToolBar* tlbMain = nullptr;
  QAction* tbtnOpenFile = nullptr;  // toolbar: Play File (PlayFile1Click)
  QAction* tbtnPlay = nullptr;  // toolbar: Play (Play1Click)
  QAction* tbtnPause = nullptr;  // toolbar: Pause (Pause1Click)
  QAction* tbtnStop = nullptr;  // toolbar: Stop (Stop1Click)
  QAction* tbtnLoadSub = nullptr;  // toolbar: Load Subtitle (LoadSubtitle1Click)
  QAction* tbtnSubFont = nullptr;  // toolbar: Set Subtitle Font (SetSubtitleFont1Click)
  QAction* tbtnNN1 = nullptr;  // toolbar: Origin Size (NN1Click)
  QAction* tbtnNN2 = nullptr;  // toolbar: Double Size (NN2Click)
  QAction* tbtnNN3 = nullptr;  // toolbar: Full Screen (NN3Click)

  QWidget* Panel1 = nullptr;  // the track bar's row
  QSlider* tbMain = nullptr;  // the track bar
  QSplitter* Splitter1 = nullptr;  // between the movie and the strip; widgets/strip_splitter.cpp
  QFrame* plMovie = nullptr;  // the movie's area
  QFrame* lbSubParent = nullptr;  // the black strip under the picture; ui/main_layout.cpp
  // The strip's subtitle display, filling lbSubParent: the label lbSubtitle
  // in front of the image imSubtitle.
  SubtitleDisplay* StripDisplay = nullptr;
  SubtitleLabel* lbSubtitle() const;  // the strip's text; ui/main_window.cpp
  ImageSurface* imSubtitle() const;   // the strip's bitmap picture; ui/main_window.cpp
  QStatusBar* sbMain = nullptr;
  QLabel* sbPanels[5] = {};
  QLabel* sbHint = nullptr;  // the line after the panels: the drift hint
  QTimer* tmMovie = nullptr;  // 100 ms position tick (tmMovieTimer)

  // ---- the subsystems' state (see the top of this file) ----
  PlaybackState& Playback() { return playback_.State(); }
  const PlaybackState& Playback() const { return playback_.State(); }
  BitmapPictures& Bitmaps() { return bitmaps_.State(); }
  const BitmapPictures& Bitmaps() const { return bitmaps_.State(); }
  SubtitleState& Subtitles() override { return subtitles_; }
  const SubtitleState& Subtitles() const { return subtitles_; }
  const std::string& SubtitleCodePage() const override { return subtitleCodePage_; }
  QWidget* Window() override { return this; }

  // ---- the window's own state, read only ----
  bool OnTop() const { return onTop_; }  // "Always on Top", kept in set.ini
  bool FullScreen() const { return fullScreen_; }
  // Outer (frame) size minus the client area, measured at creation.
  int32_t FrameDX() const { return frameDX_; }
  int32_t FrameDY() const { return frameDY_; }

  // ---- the other long-lived windows, handed over by ProgramWindows ----
  // The overlay shows every subtitle too; the dialog's offset reaches
  // Playback() whenever it changes. This window quits the application when
  // it closes once it is the program's main window.
  void UseOverlay(TfmSub* overlay);  // ui/main_window.cpp
  void UseSynchronizeDialog(TfmSynchronize* dialog) { playback_.UseSynchronizeDialog(dialog); }
  void QuitOnClose(bool quit) { quitOnClose_ = quit; }

  // ---- status bar ----
  void SetStatusText(int panel, const QString& text) override;  // ui/main_window.cpp
  QString StatusText(int panel) const;  // ui/main_window.cpp

  // ---- ui/: the client area (the window below its menu bar) ----
  QWidget* ClientArea = nullptr;
  QSize ClientSize() const;  // ui/main_window.cpp
  // Resizes the window so that its client area gets this size.
  void SetClientSize(int width, int height);  // ui/main_window.cpp
  // Status bar + subtitle strip + splitter + track bar heights, as they are now.
  int32_t ExtraHeight() const;  // ui/main_window.cpp
  // The rule applied while the user drags the border: rewrites the proposed
  // outer rectangle's bottom edge (outer = the window with its menu bar).
  void WMSizing(QRect& proposed);  // window border dragged; ui/window_geometry.cpp

  // ---- ui/: start-up, settings, shutdown ----
  void FormCreate();  // window created; ui/startup.cpp
  void FormClose();  // window closing; ui/startup.cpp
  void FormDestroy();  // window destroyed; ui/startup.cpp
  void LoadSettings();  // ui/startup.cpp
  void SaveSettings();  // ui/startup.cpp
  void ApplyOnTop();  // ui/startup.cpp
  void AlwaysonTop1Click();  // View > Always on Top; ui/startup.cpp
  void Exit1Click();  // Movie > Exit; ui/startup.cpp

  // ---- ui/: hooks and notifications ----
  void WMKeyNotify(int32_t key);  // a key from the keyboard hook; ui/notifications.cpp
  void WMLeaveFullScreen();  // message from the overlay; ui/notifications.cpp
  void WMStopPlayback();  // message from the library; ui/notifications.cpp

  // ---- ui/: geometry and full screen ----
  void FitToVideo(double scale) override;  // ui/window_geometry.cpp
  void NN1Click();  // View > Origin Size; ui/window_geometry.cpp
  void NN2Click();  // View > Double Size; ui/window_geometry.cpp
  void Splitter1Moved();  // strip border dragged; ui/window_geometry.cpp
  void plMovieResize();  // movie area resized; ui/window_geometry.cpp
  void lbSubParentResize();  // strip resized; ui/window_geometry.cpp
  void NN3Click();  // View > Full Screen (F4); ui/full_screen_window.cpp
  void EnterFullScreen();  // ui/full_screen_window.cpp
  void LeaveFullScreen();  // ui/full_screen_window.cpp
  void FormShow();  // window shown; ui/full_screen_window.cpp

  // ---- ui/: the two subtitle displays ----
  // The strip's display and the overlay's (while there is one): what a
  // subtitle shows is changed through this, in both at once.
  SubtitleDisplays Displays() const override;  // ui/main_window.cpp

  // ---- ui/: font, home page, About ----
  void SetSubtitleFont1Click();  // Subtitle > Set Subtitle Font ...; ui/font_command.cpp
  void HalbrookHomepage1Click();  // About > Halbrook Homepage; ui/about_box.cpp
  void About2Click();  // About > About ...; ui/about_box.cpp

  // ---- playback/: movie control (PlaybackHandler, playback/movie_control.cpp) ----
  void OpenMovie() { playback_.OpenMovie(); }
  void StartMovie() { playback_.StartMovie(); }
  void AutoLoadSubtitle() { playback_.AutoLoadSubtitle(); }
  void PlayFile1Click() { playback_.PlayFile(); }  // Movie > Play File ...
  void ContinuedPlayFile1Click() { playback_.ContinuedPlayFile(); }  // Movie > Continued Play File ...
  void DropFileTarget1Drop(const QStringList& files) { playback_.DropFiles(files); }  // a file dropped on the window
  void Play1Click() { playback_.Play(); }  // Movie > Play
  void Pause1Click() { playback_.Pause(); }  // Movie > Pause
  void Stop1Click() { playback_.Stop(); }  // Movie > Stop
  // When the event queue is empty; playback/idle_handler.cpp.
  void ApplicationEvents1Idle() { playback_.EnableCommands(); }

  // ---- playback/: position tick (playback/position_tick.cpp), frame rate,
  // synchronisation (playback/frame_rate.cpp) ----
  void tmMovieTimer() { playback_.Tick(); }  // every 100 ms
  void n005Click(QAction* sender) { playback_.ChooseFrameRate(sender); }  // Subtitle > Subtitle FrameRate > each rate
  void AdjustSubtitle1Click() { playback_.ShowSynchronizeDialog(); }  // Subtitle > Synchronize Subtitle
  // Subtitle > Synchronize Automatically: the dialog, fitting at once
  // (playback/auto_sync_command.cpp).
  void AutomaticSync1Click() { playback_.SynchronizeAutomatically(); }

  // ---- subtitles (window side) ----
  void LoadSubtitle(const std::string& name) override;  // ui/subtitle_commands.cpp
  void ReadSubtitleAhead(const std::string& name) override;  // ui/subtitle_commands.cpp
  void DropSubtitleReadAhead() override { readAhead_.Drop(); }
  void TakeSubtitleRead(SubtitleReadResult& read);  // ui/subtitle_commands.cpp
  void LoadSubtitle1Click();  // Subtitle > Load Subtitle ...; ui/subtitle_commands.cpp
  void ChangeSubtitleLanguage1Click();  // Subtitle > Change Subtitle Language; ui/subtitle_commands.cpp
  void SaveSynchronized1Click();  // Subtitle > Save Synchronized Subtitle As...; ui/save_synchronized.cpp

  // ---- bitmapsubs/ (BitmapHandler) ----
  void ChooseLanguage() { bitmaps_.ChooseLanguage(); }  // bitmapsubs/choose_language.cpp
  void DrawBitmapSubtitle() override { bitmaps_.Draw(); }  // bitmapsubs/bitmap_drawing.cpp
  void ClearBitmapSubtitle() override { bitmaps_.Clear(); }  // bitmapsubs/bitmap_drawing.cpp
  void ForgetBitmapPicture() override { bitmaps_.State().Forget(); }

  // ---- SubtitleHost ----
  void ShowMessage(const MessageBoxRequest& box) override;  // ui/message_boxes.cpp
  void LoadBitmapSet(const std::string& pathWithoutExtension) override {  // bitmapsubs/choose_language.cpp
    bitmaps_.LoadSet(pathWithoutExtension);
  }
  void FrameRateBackToMovie() override { playback_.FrameRateBackToMovie(); }  // playback/frame_rate.cpp
  void TextFileRead(std::string_view bytes) override;  // ui/subtitle_commands.cpp

 protected:
  // Qt's event handlers: ui/main_window.cpp.
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // ---- the subsystems, each with its state ----
  PlaybackHandler playback_{*this};
  BitmapHandler bitmaps_{*this};
  SubtitleState subtitles_;
  // The code page the loaded text subtitle's cues are shown in, found once
  // per load from the file's bytes; empty: the locale's legacy page.
  std::string subtitleCodePage_;
  // The subtitle read while the movie opens, for the load that follows.
  SubtitleReadAhead readAhead_;
  MessageHook* msgHook_ = nullptr;  // ui/message_hook.cpp
  int32_t frameDX_ = 0;
  int32_t frameDY_ = 0;
  bool fullScreen_ = false;
  bool onTop_ = false;
  QPointer<TfmSub> overlay_;
  bool quitOnClose_ = false;

  void BuildMenus();     // ui/main_menu.cpp
  void BuildControls();  // ui/main_layout.cpp
  PlaybackControls ControlsOfPlayback() const;  // what playback drives; ui/main_window.cpp
  void ConnectHandlers();  // ui/main_menu.cpp
  void DispatchWindowMessage(const WindowMessageEvent& m);  // ui/notifications.cpp
  // ui/window_geometry.cpp: a size the window did not ask for comes from the
  // user dragging the border; the rule is applied once the drag is over.
  void FollowUserResize();
  void ApplySizingRule();
  // ui/window_geometry.cpp: while a movie is open, the window's maximum
  // size is the largest one the border rule allows on its screen's work
  // area, so that maximising (the button, a double-click on the title bar,
  // the window manager's maximised state) fits the window to the screen by
  // the rule; without a movie there is no limit. Returns the client size
  // of that maximum (the work area's, when not known).
  QSize KeepLargestSize();
  // ui/startup.cpp: a window manager forgets the keep-above state of a window
  // it no longer shows; it is given again each time the window is mapped.
  void KeepOnTopWhenMapped();
  // Sizes this window asked for itself: their resize is not a user's drag.
  int pendingWidth_ = -1, pendingHeight_ = -1;
  int lastSizingWidth_ = -1, lastSizingHeight_ = -1;
  QTimer* sizingWatch_ = nullptr;  // polls for the end of a border drag
  int buttonUpTicks_ = 0;
};
