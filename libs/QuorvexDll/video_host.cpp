#include "video_host.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvex {

VideoWindow* VideoHost::ShowIn(QWidget* panel) {
  if (!panel) return window_;
  if (fullScreen_) SetFullScreen(false);
  if (!window_) {
    Release();
    window_ = new VideoWindow;
  }
  if (panel != panel_ || !container_) {
    Release();
    panel_ = panel;
    Embed();
  }
  Fit();
  container_->show();
  return window_;
}

void VideoHost::Embed() { container_ = QWidget::createWindowContainer(window_, panel_); }

// Takes the window out of its container and deletes the container at once.
// Qt's container lets go of a window that leaves it, so the window lives on;
// an emptied container must not outlive this call, because Qt 6.4 follows
// moves of its parent without checking that it still holds a window.
void VideoHost::Release() {
  if (!container_) return;
  if (window_) window_->setParent(nullptr);
  delete container_;
}

void VideoHost::Fit() {
  if (fullScreen_) {
    if (window_) window_->setGeometry(QGuiApplication::primaryScreen()->geometry());
    return;
  }
  if (container_ && panel_) container_->setGeometry(panel_->rect());
}

void VideoHost::SetFullScreen(bool on) {
  if (!window_ || on == fullScreen_) return;
  if (on) {
    QScreen* screen = QGuiApplication::primaryScreen();
    Release();
    window_->setFlags(Qt::Window | Qt::FramelessWindowHint);
    window_->setScreen(screen);
    window_->setGeometry(screen->geometry());
    window_->showFullScreen();
    window_->requestActivate();
    fullScreen_ = true;
    return;
  }
  fullScreen_ = false;
  window_->hide();
  window_->setWindowStates(Qt::WindowNoState);
  window_->setFlags(Qt::Widget);
  if (panel_) {
    Embed();
    Fit();
    container_->show();
  }
  window_->show();
}

void VideoHost::Destroy() {
  delete window_;
  delete container_;
  fullScreen_ = false;
}

}  // namespace quorvex
