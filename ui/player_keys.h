// The keys of a movie player as users of every other one expect them, added
// to the main window's commands: Space plays and pauses, Left and Right seek
// 5 seconds, F (beside F4) and a double-click on the picture switch full
// screen, Q quits. The menus show them: Play shows Space, the Movie menu
// gains "Back 5 s" and "Forward 5 s", Exit shows Q.
//
// They are window shortcuts of the main window, so they work wherever its
// focus is (the track bar, the strip, the picture) and never take a key typed
// into another window, a dialog or a message box. In full screen the main
// window is hidden: there the keyboard hook's reports (WM_KEYNOTIFY) carry
// them, unless a dialog is the active window.
#pragma once

#include <QObject>

class QAction;
class TfmMain;

class PlayerKeys : public QObject {
 public:
  // Adds the keys and the two seek items to window's menus; lives as long as
  // the window.
  explicit PlayerKeys(TfmMain* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Seek(int seconds);
  void FullScreenKey(int32_t virtualKey);
  void ToggleFullScreen();
  void UpdateEnabled();

  TfmMain* window_;
  QObject* panel_;  // the movie panel, whose double-clicks switch full screen
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
};
