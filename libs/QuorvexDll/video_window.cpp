#include "video_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPlatformSurfaceEvent>

namespace quorvex {
namespace {

// Queued to the window when mpv has a new frame or wants a redraw.
const QEvent::Type kRenderUpdateEvent = static_cast<QEvent::Type>(QEvent::User + 0x7A1);

void* GetProcAddress(void*, const char* name) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

}  // namespace

VideoWindow::VideoWindow() : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate) {
  connect(this, &QOpenGLWindow::frameSwapped, this, &VideoWindow::ReportSwap);
}

VideoWindow::~VideoWindow() { DetachRenderer(); }

bool VideoWindow::HasRenderer() const { return session_ && session_->HasRender(); }

bool VideoWindow::AttachRenderer(MpvSession& session) {
  if (session_) return true;
  if (!glReady_) {
    // QOpenGLWindow creates its context on its first paint. Run that paint
    // now, synchronously, so the context exists before mpv loads a file.
    create();
    update();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
  }
  if (!glReady_ || !isValid()) return false;
  makeCurrent();
  const bool created = session.CreateRender(GetProcAddress);
  doneCurrent();
  if (!created) return false;
  session_ = &session;
  session.SetRenderUpdate(&VideoWindow::OnRenderUpdate, this);
  return true;
}

void VideoWindow::DetachRenderer() {
  if (!session_) return;
  // The session clears the update callback before it frees the render
  // context, so nothing reaches this window after it is gone. mpv frees its
  // GL objects in the window's context.
  if (isValid()) makeCurrent();
  session_->FreeRender();
  session_ = nullptr;
  if (isValid()) doneCurrent();
}

void VideoWindow::initializeGL() { glReady_ = true; }

void VideoWindow::paintGL() {
  const qreal ratio = devicePixelRatio();
  const int w = static_cast<int>(width() * ratio);
  const int h = static_cast<int>(height() * ratio);
  if (!HasRenderer()) {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  session_->Render(static_cast<int>(defaultFramebufferObject()), w, h);
}

void VideoWindow::ReportSwap() {
  if (session_) session_->ReportSwap();
}

bool VideoWindow::event(QEvent* event) {
  if (event->type() == QEvent::PlatformSurface &&
      static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
          QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
    // QOpenGLWindow drops its GL context with the surface: free mpv's GL
    // objects first, while that context can still be made current.
    DetachRenderer();
    glReady_ = false;
  }
  if ((event->type() == QEvent::Expose || event->type() == QEvent::Paint) && !handle()) {
    // The application's quit closes every window, this one too, which
    // destroys its platform window; an expose queued before (the window had
    // just been shown) can still arrive. With no surface the context cannot
    // be made current, and QOpenGLWindow would paint with no current context
    // and crash. There is nothing to draw on: drop it.
    return true;
  }
  if (event->type() == kRenderUpdateEvent) {
    updatePending_.store(false);
    if (session_ && session_->RenderFrameWanted()) update();
    return true;
  }
  return QOpenGLWindow::event(event);
}

// Called by mpv on one of its own threads: only queue a request.
void VideoWindow::OnRenderUpdate(void* self) {
  auto* window = static_cast<VideoWindow*>(self);
  if (!window->updatePending_.exchange(true))
    QCoreApplication::postEvent(window, new QEvent(kRenderUpdateEvent));
}

}  // namespace quorvex
