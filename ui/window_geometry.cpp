// The main window keeps its picture area in proportion with the movie.
#include <QFrame>
#include <QRect>
#include <QSplitter>
#include <QTimer>

#include "geometry.h"
#include "image_surface.h"
#include "libraries.h"
#include "main_window.h"
#include "subtitle_label.h"

void TfmMain::FitToVideo(double scale) {
  if (MovieFile.empty()) return;
  const ClientExtent fit = FitClientSize(VideoWidth, VideoHeight, scale, ExtraHeight());
  SetClientSize(fit.Width, fit.Height);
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
