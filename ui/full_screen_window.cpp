// Full screen: the movie library shows the picture over the whole screen, the
// main window hides and the overlay strip goes under the picture.
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "geometry_rules.h"
#include "libraries.h"
#include "main_window.h"
#include "overlay_window.h"
#include "subtitle_label.h"
#include "window_stacking.h"

namespace {
QSize PrimaryScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(0, 0);
}
}  // namespace

void TfmMain::NN3Click() {
  SetFullScreen(1);
  fullScreen_ = true;
  EnterFullScreen();
}

void TfmMain::EnterFullScreen() {
  hide();
  const QSize screen = PrimaryScreenSize();
  const int32_t top =
      OverlayTop(screen.width(), screen.height(), Playback().VideoWidth(), Playback().VideoHeight());
  TfmSub* overlay = overlay_;
  if (!overlay) return;
  // The chosen size is for a 480-line picture: on the screen the text grows
  // with the screen's height.
  if (screen.height() > 0) overlay->lbSub()->setTextScale(FullScreenTextScale(screen.height()));
  // In front of the always-on-top windows, the screen's width, the same
  // height, without becoming the active window.
  PlaceOnTopWithoutActivating(overlay, QRect(0, top, screen.width(), overlay->height()));
  // The movie library's full-screen window may be stacked after this call;
  // the overlay goes in front of it again once it is up.
  for (int ms : {200, 600}) {
    QTimer::singleShot(ms, overlay, [self = QPointer<TfmMain>(this), overlay] {
      if (self && self->fullScreen_) overlay->raise();
    });
  }
}

void TfmMain::LeaveFullScreen() {
  show();
  TfmSub* overlay = overlay_;
  if (!overlay) return;
  overlay->lbSub()->setTextScale(1);
  const QSize screen = PrimaryScreenSize();
  // Parked just beyond the bottom right corner, as two separate moves.
  overlay->move(screen.width(), overlay->y());
  overlay->move(screen.width(), screen.height());
}

void TfmMain::FormShow() { LeaveFullScreen(); }
