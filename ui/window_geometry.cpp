// The main window keeps its picture area in proportion with the movie.
#include <QFrame>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <algorithm>

#include "geometry_rules.h"
#include "libraries.h"
#include "main_window.h"
#include "pointer_state.h"
#include "subtitle_display.h"

namespace {

QRect WorkArea(const QWidget* window) {
  const QScreen* onScreen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return onScreen ? onScreen->availableGeometry() : QRect();
}

}  // namespace

QSize TfmMain::KeepLargestSize() {
  const QRect area = WorkArea(this);
  if (!Playback().HasMovie() || area.isEmpty()) {
    if (maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return area.size();
  }
  const QRect frame = frameGeometry();
  const ClientExtent largest =
      LargestClientSizeWithin(Playback().VideoWidth(), Playback().VideoHeight(), ExtraHeight(),
                              frameDX_ + frame.width() - width(), frameDY_ + frame.height() - height(),
                              area.width(), area.height());
  // Never below what the controls need: the layout's minimum wins then.
  const QSize maximum = QSize(largest.Width + frameDX_, largest.Height + frameDY_).expandedTo(minimumSizeHint());
  // A shown window larger than the new maximum keeps the old one until it
  // is smaller: the maximum would resize it at once, and a window the
  // window manager has just maximised (before the window has heard of its
  // maximised state) would lose that state.
  const bool shrinks = maximum.width() < width() || maximum.height() < height();
  if (maximumSize() != maximum && !(shrinks && isVisible())) setMaximumSize(maximum);
  return {largest.Width, largest.Height};
}

void TfmMain::FitToVideo(double scale) {
  if (!Playback().HasMovie()) return;
  // The window stays within its screen's work area, decorations included, so
  // that a picture larger than the screen never puts the borders out of reach.
  const QRect area = WorkArea(this);
  const QRect frame = frameGeometry();
  const int decorationWidth = frame.width() - width();
  const int decorationHeight = frame.height() - height();
  const int32_t videoWidth = Playback().VideoWidth();
  const int32_t videoHeight = Playback().VideoHeight();
  ClientExtent fit =
      area.isEmpty() ? FitClientSize(videoWidth, videoHeight, scale, ExtraHeight())
                     : FitClientSizeWithin(videoWidth, videoHeight, scale, ExtraHeight(), frameDX_ + decorationWidth,
                                           frameDY_ + decorationHeight, area.width(), area.height());
  if (!area.isEmpty()) {
    // Not above what maximising gives (the two differ by a rounding at most).
    const QSize largest = KeepLargestSize();
    fit.Width = std::min(fit.Width, largest.width());
    fit.Height = std::min(fit.Height, largest.height());
  }
  SetClientSize(fit.Width, fit.Height);
  if (area.isEmpty()) return;
  const int outerWidth = fit.Width + frameDX_ + decorationWidth;
  const int outerHeight = fit.Height + frameDY_ + decorationHeight;
  const int x = KeepWithin(frame.x(), outerWidth, area.x(), area.width());
  const int y = KeepWithin(frame.y(), outerHeight, area.y(), area.height());
  if (x != frame.x() || y != frame.y()) move(x, y);
}

void TfmMain::NN1Click() { FitToVideo(1); }

void TfmMain::NN2Click() { FitToVideo(2); }

void TfmMain::WMSizing(QRect& proposed) {
  if (!tmMovie->isActive() || Playback().VideoWidth() == 0) return;
  // Outer rectangle as left, top, right, bottom with right and bottom exclusive.
  const int32_t left = proposed.x();
  const int32_t top = proposed.y();
  const int32_t right = left + proposed.width();
  const int32_t bottom = SizingBottom(left, top, right, Playback().VideoWidth(), Playback().VideoHeight(),
                                      ExtraHeight(), frameDX_, frameDY_);
  proposed.setHeight(bottom - top);
}

namespace {
// How often the end of a border drag is looked for, and for how many looks
// in a row the buttons must be up: the window manager's last size of the
// drag arrives right after the button is let go.
constexpr int kSizingPollMs = 25;
constexpr int kButtonUpTicks = 2;
}  // namespace

void TfmMain::FollowUserResize() {
  // While the user drags the border, the window manager sizes the window
  // after the pointer and does not take a size asked for meanwhile; Qt lays
  // the controls out for the size the window really has. The bottom edge
  // follows from the width once the button is up.
  if (!sizingWatch_) {
    sizingWatch_ = new QTimer(this);
    sizingWatch_->setInterval(kSizingPollMs);
    connect(sizingWatch_, &QTimer::timeout, this, [this] {
      if (PointerButtonHeld()) {
        buttonUpTicks_ = 0;
        return;
      }
      if (++buttonUpTicks_ < kButtonUpTicks) return;
      sizingWatch_->stop();
      ApplySizingRule();
    });
  }
  buttonUpTicks_ = 0;
  sizingWatch_->start();
}

void TfmMain::ApplySizingRule() {
  // A maximised window has the size the window manager gave it, which the
  // window's maximum keeps within the rule.
  if (!isVisible() || isMaximized() || isFullScreen()) return;
  QRect proposed(pos(), size());
  WMSizing(proposed);
  if (proposed.size() == size()) return;
  if (proposed.width() == lastSizingWidth_ && proposed.height() == lastSizingHeight_) return;  // refused before
  lastSizingWidth_ = proposed.width();
  lastSizingHeight_ = proposed.height();
  pendingWidth_ = proposed.width();
  pendingHeight_ = proposed.height();
  resize(proposed.size());
}

void TfmMain::Splitter1Moved() {
  if (Playback().VideoHeight() == 0) return;
  const int32_t width =
      SplitterClientWidth(height(), frameDY_, ExtraHeight(), Playback().VideoWidth(), Playback().VideoHeight());
  KeepLargestSize();
  SetClientSize(width, ClientSize().height());
}

void TfmMain::plMovieResize() {
  if (!tmMovie->isActive()) return;
  SizeChange();
  Bitmaps().Forget();
}

void TfmMain::lbSubParentResize() {
  // A fresh image at the strip's new size; the position tick decides which
  // of image and label is shown.
  StripDisplay->RenewImage();
  Bitmaps().Forget();
  // The strip's height decides how tall a picture the screen leaves room for.
  KeepLargestSize();
}
