#include "video_window.h"

#include <mpv/client.h>
#include <mpv/render_gl.h>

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

bool VideoWindow::AttachRenderer(mpv_handle* mpv) {
  if (render_) return true;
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
  mpv_opengl_init_params glInit{GetProcAddress, nullptr};
  int advanced = 0;  // rendering happens on the GUI thread: no advanced control
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
      {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  const int rc = mpv_render_context_create(&render_, mpv, params);
  doneCurrent();
  if (rc < 0) {
    render_ = nullptr;
    qWarning("QuorvexDll: no video renderer: %s", mpv_error_string(rc));
    return false;
  }
  mpv_render_context_set_update_callback(render_, &VideoWindow::OnRenderUpdate, this);
  return true;
}

void VideoWindow::DetachRenderer() {
  if (!render_) return;
  // The update callback is cleared first; freeing the render context then
  // guarantees no call is still running, so nothing reaches this window
  // after it is gone.
  mpv_render_context_set_update_callback(render_, nullptr, nullptr);
  if (isValid()) makeCurrent();
  mpv_render_context_free(render_);
  render_ = nullptr;
  if (isValid()) doneCurrent();
}

void VideoWindow::initializeGL() { glReady_ = true; }

void VideoWindow::paintGL() {
  const qreal ratio = devicePixelRatio();
  const int w = static_cast<int>(width() * ratio);
  const int h = static_cast<int>(height() * ratio);
  if (!render_) {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), w, h, 0};
  int flipY = 1;
  // Never wait here for the frame's display time: this is the GUI thread,
  // which also calls mpv's client functions and runs dialogs' event loops,
  // so it must not wait on mpv's video thread. mpv's video thread does that
  // waiting itself (the session sets video-timing-offset to 0).
  int blockForTargetTime = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flipY},
      {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(render_, params);
}

void VideoWindow::ReportSwap() {
  if (render_) mpv_render_context_report_swap(render_);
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
  if (event->type() == kRenderUpdateEvent) {
    updatePending_.store(false);
    if (render_ && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) update();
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
