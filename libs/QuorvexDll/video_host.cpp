#include "video_host.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace quorvex {
namespace {

// The full-screen window: frameless and black around the picture. A close
// request from the window manager is refused; leaving full screen is the
// program's business.
class ScreenHost : public QWidget {
 public:
  ScreenHost() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle("Quorvex");
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
  }

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

VideoWindow* VideoHost::ShowIn(QWidget* panel) {
  if (!panel) return window_;
  if (fullScreen_) SetFullScreen(false);
  if (!window_) {
    Release();
    window_ = new VideoWindow;
    window_->installEventFilter(&drain_);
  }
  drain_.SetTarget(panel);
  if (panel != panel_ || !container_) {
    panel_ = panel;
    MoveInto(panel_);
  }
  Fit();
  return window_;
}

// Puts the window into a fresh container inside `host`.
void VideoHost::MoveInto(QWidget* host) {
  Release();
  container_ = QWidget::createWindowContainer(window_, host);
  container_->setGeometry(host->rect());
  container_->show();
}

// Takes the window out of its container and deletes the container at once.
// Qt's container lets go of a window that leaves it, so the window lives on;
// an emptied container must not outlive this call, because Qt 6.4 follows
// moves of its parent without checking that it still holds a window.
void VideoHost::Release() {
  if (!container_) return;
  if (window_) {
    window_->hide();
    window_->setParent(nullptr);
  }
  delete container_;
}

QWidget* VideoHost::FullScreenHost() {
  if (!screenHost_) screenHost_ = new ScreenHost;
  return screenHost_;
}

void VideoHost::Fit() {
  if (!container_) return;
  if (fullScreen_ && screenHost_) {
    container_->setGeometry(screenHost_->rect());
  } else if (panel_) {
    container_->setGeometry(panel_->rect());
  }
}

void VideoHost::SetFullScreen(bool on) {
  if (!window_ || on == fullScreen_) return;
  fullScreen_ = on;
  if (on) {
    QWidget* host = FullScreenHost();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    host->setGeometry(screen);
    host->showFullScreen();
    MoveInto(host);
    host->activateWindow();
    return;
  }
  if (panel_) {
    MoveInto(panel_);
  } else {
    Release();
  }
  if (screenHost_) screenHost_->hide();
}

void VideoHost::Destroy() {
  delete window_;
  delete container_;
  delete screenHost_;
  fullScreen_ = false;
}

}  // namespace quorvex
