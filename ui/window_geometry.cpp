// The main window keeps its picture area in proportion with the movie.
#include <QFrame>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

#include "geometry.h"
#include "image_surface.h"
#include "libraries.h"
#include "main_window.h"
#include "subtitle_label.h"

void TfmMain::FitToVideo(double scale) {
  if (MovieFile.empty()) return;
  // The window stays within its screen's work area, decorations included, so
  // that a picture larger than the screen never puts the borders out of reach.
  const QScreen* onScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect area = onScreen ? onScreen->availableGeometry() : QRect();
  const QRect frame = frameGeometry();
  const int decorationWidth = frame.width() - width();
  const int decorationHeight = frame.height() - height();
  const ClientExtent fit =
      area.isEmpty() ? FitClientSize(VideoWidth, VideoHeight, scale, ExtraHeight())
                     : FitClientSizeWithin(VideoWidth, VideoHeight, scale, ExtraHeight(), FrameDX + decorationWidth,
                                           FrameDY + decorationHeight, area.width(), area.height());
  SetClientSize(fit.Width, fit.Height);
  if (area.isEmpty()) return;
  const int outerWidth = fit.Width + FrameDX + decorationWidth;
  const int outerHeight = fit.Height + FrameDY + decorationHeight;
  const int x = KeepWithin(frame.x(), outerWidth, area.x(), area.width());
  const int y = KeepWithin(frame.y(), outerHeight, area.y(), area.height());
  if (x != frame.x() || y != frame.y()) move(x, y);
}

void TfmMain::NN1Click() { FitToVideo(1); }

void TfmMain::NN2Click() { FitToVideo(2); }

void TfmMain::WMSizing(QRect& proposed) {
  if (!tmMovie->isActive() || VideoWidth == 0) return;
  // Outer rectangle as left, top, right, bottom with right and bottom exclusive.
  const int32_t left = proposed.x();
  const int32_t top = proposed.y();
  const int32_t right = left + proposed.width();
  const int32_t bottom = SizingBottom(left, top, right, VideoWidth, VideoHeight, ExtraHeight(), FrameDX, FrameDY);
  proposed.setHeight(bottom - top);
}

void TfmMain::Splitter1Moved() {
  if (VideoHeight == 0) return;
  const int32_t width = SplitterClientWidth(height(), FrameDY, ExtraHeight(), VideoWidth, VideoHeight);
  SetClientSize(width, ClientSize().height());
}

void TfmMain::plMovieResize() {
  if (!tmMovie->isActive()) return;
  SizeChange();
  LastBitmapIndex = -1;
}

void TfmMain::lbSubParentResize() {
  // A fresh image at the strip's new size, behind the label; the position
  // tick decides which of the two is shown.
  const bool shown = imSubtitle && !imSubtitle->isHidden();
  delete imSubtitle;
  imSubtitle = new ImageSurface(lbSubParent);
  imSubtitle->setObjectName("imSubtitle");
  imSubtitle->setGeometry(lbSubParent->rect());
  imSubtitle->stackUnder(lbSubtitle);
  imSubtitle->setVisible(shown);
  LastBitmapIndex = -1;
}
