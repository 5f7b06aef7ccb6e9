// The real main window under the display with the scripted library doubles:
// full screen: the overlay placed under the picture and parked again
// (ui/full_screen_window.cpp).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "window_fixture.h"
#include "window_message.h"
#include "window_messages.h"

using namespace window_test;

namespace {

// The size of the primary screen, from which both expected overlay rectangles are worked out.
QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

TEST_F(MainWindowTest, FullScreenPlacesTheOverlayUnderThePicture) {
  CreateWindows();
  const QSize screen = ScreenSize();
  const int overlayHeight = overlay->height();
  struct Case {
    int32_t w, h;
  } cases[] = {{640, 272}, {640, 480}, {1280, 544}};
  for (const Case& c : cases) {
    StartMovie(c.w, c.h);
    window->NN3->trigger();
    // Half of the screen height plus the picture's height at screen width, in integer math: on
    // 1920x1080 with 640x272, 1920*272/640 = 816 and (1080+816)/2 = 948.
    int top = (screen.height() + screen.width() * c.h / c.w) / 2;
    // Kept at least 80 px above the bottom: 640x480 on 1920x1080 gives (1080+1440)/2 = 1260, which
    // becomes 1000.
    if (top >= screen.height() - 80) top = screen.height() - 80;
    EXPECT_FALSE(window->isVisible());
    const QRect under(0, top, screen.width(), overlayHeight);
    // WaitFor polls, since the overlay can reach its place after trigger() has returned.
    EXPECT_TRUE(WaitFor([&] { return overlay->geometry() == under; })) << c.w << "x" << c.h;
    EXPECT_TRUE(overlay->isVisible());
    // A key notification posted and then delivered leaves full screen; the overlay is then parked
    // just past the screen's bottom-right corner.
    PostWindowMessage(window, WM_KEYNOTIFY, 27);
    QCoreApplication::sendPostedEvents();
    const QRect parked(screen.width(), screen.height(), screen.width(), overlayHeight);
    EXPECT_TRUE(WaitFor([&] { return overlay->geometry() == parked; })) << c.w << "x" << c.h;
  }
}

}  // namespace
