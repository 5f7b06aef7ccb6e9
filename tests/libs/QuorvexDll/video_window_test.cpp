// The movie's GL window on its own under the display: what reaches it after
// its platform window is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QExposeEvent>
#include <QOpenGLContext>
#include <QPaintEvent>

#include "video_window.h"
#include "wait_for.h"

namespace {

// The application's quit closes every window, which destroys the platform
// window; an expose queued just before (the window had just been shown) still
// arrives. Painting it would need a current context on a surface that no
// longer exists.
TEST(VideoWindow, ExposeAndPaintAfterTheWindowClosedDrawNothing) {
  quorvex::VideoWindow window;
  window.resize(160, 120);
  window.show();
  ASSERT_TRUE(window_support::WaitFor([&] { return window.isExposed() && window.context() != nullptr; }));

  window.close();
  ASSERT_EQ(window.handle(), nullptr);

  QExposeEvent expose(QRegion(0, 0, 160, 120));
  QCoreApplication::sendEvent(&window, &expose);
  QPaintEvent paint(QRect(0, 0, 160, 120));
  QCoreApplication::sendEvent(&window, &paint);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);

  // Shown again, it gets a new platform window and paints as before.
  window.show();
  EXPECT_TRUE(window_support::WaitFor([&] { return window.isExposed() && window.context() != nullptr; }));
}

}  // namespace
