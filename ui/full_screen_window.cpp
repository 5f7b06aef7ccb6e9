// Full screen: the movie library shows the picture over the whole screen, the
// main window hides and the overlay strip goes under the picture.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "geometry_rules.h"
#include "libraries.h"
#include "main_window.h"
#include "overlay_window.h"
#include "window_stacking.h"

namespace {
QSize PrimaryScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(0, 0);
}
}  // namespace

void TfmMain::NN3Click() {
  SetFullScreen(1);
  FullScreen = true;
  EnterFullScreen();
}

void TfmMain::EnterFullScreen() {
  hide();
  const QSize screen = PrimaryScreenSize();
  const int32_t top = OverlayTop(screen.width(), screen.height(), VideoWidth, VideoHeight);
  if (!fmSub) return;
  // In front of the always-on-top windows, the screen's width, the same
  // height, without becoming the active window.
  PlaceOnTopWithoutActivating(fmSub, QRect(0, top, screen.width(), fmSub->height()));
  // The movie library's full-screen window may be stacked after this call;
  // the overlay goes in front of it again once it is up.
  for (int ms : {200, 600}) {
    QTimer::singleShot(ms, fmSub, [] {
      if (fmMain && fmMain->FullScreen && fmSub) fmSub->raise();
    });
  }
}

void TfmMain::LeaveFullScreen() {
  show();
  if (!fmSub) return;
  const QSize screen = PrimaryScreenSize();
  // Parked just beyond the bottom right corner, as two separate moves.
  fmSub->move(screen.width(), fmSub->y());
  fmSub->move(screen.width(), screen.height());
}

void TfmMain::FormShow() { LeaveFullScreen(); }
