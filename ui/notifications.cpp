// The main window's handlers of the messages the outside libraries send.
#include <QTimer>

#include "libraries.h"
#include "main_window.h"
#include "window_message.h"
#include "window_messages.h"

// Routes the libraries' messages to their handlers; the keyboard hook's key code arrives in WParam
// and is cut to 32 bits. Any other message is ignored.
void TfmMain::DispatchWindowMessage(const WindowMessageEvent& m) {
  switch (m.Msg) {
    case WM_KEYNOTIFY:
      WMKeyNotify(static_cast<int32_t>(m.WParam));
      break;
    case WM_LEAVEFULLSCREEN:
      WMLeaveFullScreen();
      break;
    case WM_STOPPLAYBACK:
      WMStopPlayback();
      break;
    default:
      break;
  }
}

void TfmMain::WMKeyNotify(int32_t key) {
  if (fullScreen_ && key == VK_ESCAPE_CODE) {
    SetFullScreen(0);
    fullScreen_ = false;
    LeaveFullScreen();
  }
  // Space pauses only while the movie timer runs and full screen is on; outside full screen both
  // keys are ignored here.
  if (tmMovie->isActive() && fullScreen_ && key == VK_SPACE_CODE) PauseMovie();
}

void TfmMain::WMLeaveFullScreen() {
  fullScreen_ = false;
  LeaveFullScreen();
}

void TfmMain::WMStopPlayback() {
  // Full screen is left before Stop1Click stops the movie.
  LeaveFullScreen();
  Stop1Click();
}
