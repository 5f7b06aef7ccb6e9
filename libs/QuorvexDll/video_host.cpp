#include "video_host.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvex {

VideoWindow* VideoHost::ShowIn(QWidget* panel) {
  if (!panel) return window_;
  if (fullScreen_) SetFullScreen(false);
  if (!window_) {
    delete container_;
    window_ = new VideoWindow;
  }
  if (panel != panel_ || !container_) {
    panel_ = panel;
    Embed();
  }
  Fit();
  container_->show();
  return window_;
}

// A container hands its window to nobody: when the container dies, so does
// the window. So the window is never left in a container that is about to
// die; each move into a panel gets a fresh container, and the old one is
// deleted only once the window has left it.
void VideoHost::Embed() {
  QWidget* old = container_;
  if (old) {
    window_->setParent(nullptr);
    old->deleteLater();
  }
  container_ = QWidget::createWindowContainer(window_, panel_);
  container_->setAttribute(Qt::WA_DeleteOnClose, false);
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
    window_->setParent(nullptr);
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
