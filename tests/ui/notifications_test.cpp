// The real main window under the display with the scripted library doubles:
// the notification handlers: the Esc key, stop and leaving full screen
// (ui/notifications.cpp).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "window_fixture.h"
#include "window_message.h"
#include "window_messages.h"

using namespace window_test;

namespace {

QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

TEST_F(MainWindowTest, EscapeLeavesFullScreenOnlyWhenFullScreen) {
  CreateWindows();
  StartMovie(640, 272);
  PostWindowMessage(window, WM_KEYNOTIFY, 27);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 0);
  window->NN3->trigger();
  EXPECT_FALSE(window->isVisible());
  PostWindowMessage(window, WM_KEYNOTIFY, 32);
  PostWindowMessage(window, WM_KEYNOTIFY, 32);
  PostWindowMessage(window, WM_KEYNOTIFY, 65);
  PostWindowMessage(window, WM_KEYNOTIFY, 27);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 2);
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 2);
  EXPECT_EQ(doubles::Script().fullScreen, 0);
  EXPECT_FALSE(window->FullScreen());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(WaitFor([this] { return overlay->pos() == QPoint(ScreenSize().width(), ScreenSize().height()); }));
  // Space when not full screen does nothing.
  PostWindowMessage(window, WM_KEYNOTIFY, 32);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 2);
}

TEST_F(MainWindowTest, StopPlaybackKeepsTheFullScreenFlag) {
  CreateWindows();
  StartMovie(640, 272);
  window->NN3->trigger();
  PostWindowMessage(window, WM_STOPPLAYBACK);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->tmMovie->isActive());
  EXPECT_EQ(doubles::CallCount("StopMovie"), 1);
  EXPECT_TRUE(window->FullScreen());
  // A later Escape still leaves full screen in the library.
  PostWindowMessage(window, WM_KEYNOTIFY, 27);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 2);
  EXPECT_FALSE(window->FullScreen());
}

TEST_F(MainWindowTest, LeaveFullScreenNotificationShowsTheWindowAndParksTheOverlay) {
  CreateWindows();
  window->NN3Click();  // full screen: the window hidden, the overlay under the picture
  const int before = doubles::CallCount("SetFullScreen");
  overlay->move(0, 500);
  PostWindowMessage(window, WM_LEAVEFULLSCREEN);
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(window->FullScreen());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(WaitFor([this] { return overlay->pos() == QPoint(ScreenSize().width(), ScreenSize().height()); }));
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), before);
}

}  // namespace
