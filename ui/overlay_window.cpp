/*
 * Builds the subtitle overlay as a black, frameless, top-most window that is shown without being
 * activated, never takes focus and does not end the run when closed, with a SubtitleDisplay kept
 * filling it.
 */
#include "overlay_window.h"

#include <QPalette>

TfmSub::TfmSub(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName("fmSub");
  setWindowTitle("fmSub");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_QuitOnClose, false);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);

  // Designed at 96 pixels per inch: the place and size follow the system's text size.
  const double scale = logicalDpiY() > 0 ? logicalDpiY() / 96.0 : 1.0;
  // Example: at 144 dpi the scale is 1.5, so qRound gives x 395 (from 394.5), y 392 (from 391.5),
  // width 1524 and height 260 (from 259.5).
  setGeometry(qRound(263 * scale), qRound(261 * scale), qRound(1016 * scale), qRound(173 * scale));

  Display = new SubtitleDisplay(this, "lbSub", "imSub", "lbSub");
  Display->setObjectName("fmSubDisplay");
  Display->setGeometry(rect());
  show();
}

// Keeps the display the window's full size whenever the window's size changes.
void TfmSub::resizeEvent(QResizeEvent*) { Display->setGeometry(rect()); }
