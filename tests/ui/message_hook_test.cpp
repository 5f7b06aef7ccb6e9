// The real main window under the display with the scripted library doubles:
// the message hook: track bar presses and the library's notifications at
// the movie panel (ui/message_hook.cpp).
#include <gtest/gtest.h>

#include <QFrame>

#include <QSlider>
#include <QTest>

#include "window_fixture.h"
#include "window_message.h"
#include "window_messages.h"

using namespace window_test;

namespace {

TEST_F(MainWindowTest, TrackBarPressAndReleaseSeekOnce) {
  CreateWindows();
  StartMovie(320, 240, 1000);
  QSlider* bar = window->tbMain;
  const QPoint at(bar->width() * 3 / 4, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  EXPECT_TRUE(window->Playback().Seeking());
  const int pressed = bar->value();
  EXPECT_NE(pressed, 0);
  // Ticks (the movie stands at frame 0) do not pull the thumb back while held.
  const int ticks = doubles::CallCount("GetPos");
  ASSERT_TRUE(WaitFor([&] { return doubles::CallCount("GetPos") >= ticks + 2; }));
  EXPECT_EQ(bar->value(), pressed);
  QTest::mouseMove(bar, QPoint(bar->width() / 2, at.y()));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, at.y()));
  EXPECT_FALSE(window->Playback().Seeking());
  ASSERT_EQ(doubles::CallCount("SetPos"), 1);
  EXPECT_EQ(doubles::Calls().back().function, "SetPos");
  EXPECT_EQ(doubles::Script().position, bar->value());
  // A right click and a release elsewhere do not seek.
  QTest::mouseClick(bar, Qt::RightButton, {}, at);
  QTest::mouseClick(window->lbSubtitle(), Qt::LeftButton);
  EXPECT_EQ(doubles::CallCount("SetPos"), 1);
}

TEST_F(MainWindowTest, ReleaseWithoutPressStillSeeks) {
  CreateWindows();
  window->tbMain->setValue(37);
  window->Playback().SetSeeking(true);
  QTest::mouseRelease(window->tbMain, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_FALSE(window->Playback().Seeking());
  EXPECT_EQ(doubles::CallCount("SetPos"), 1);
}

TEST_F(MainWindowTest, GraphNotifyRunsForEachNotificationAtTheMoviePanel) {
  CreateWindows();
  PostWindowMessage(window->plMovie, WM_GRAPHNOTIFY);
  PostWindowMessage(window->plMovie, WM_GRAPHNOTIFY);
  PostWindowMessage(window, WM_GRAPHNOTIFY);              // another window
  PostWindowMessage(window->plMovie, WM_GRAPHNOTIFY + 1);  // another number
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("GraphNotify"), 2);
}

}  // namespace
