// The real main window under the display with the scripted library doubles:
// files dropped on the window (ui/main_window.cpp).
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "window_fixture.h"

using namespace window_test;

namespace {

TEST_F(MainWindowTest, DroppedFilesStartTheFirstAsACopyOnly) {
  CreateWindows();
  const std::string movie = Path("dropped.avi");
  WriteFile(movie, "movie");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(movie)), QUrl::fromLocalFile("/tmp/second.avi")});
  // A drag that offers no copy is refused.
  QDragEnterEvent moveOnly(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &moveOnly);
  EXPECT_FALSE(moveOnly.isAccepted());
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  ASSERT_EQ(doubles::CallCount("PlayFile"), 1);
  for (const doubles::Call& c : doubles::Calls()) {
    if (c.function == "PlayFile") {
      EXPECT_EQ(c.path, movie);
    }
  }
  // After FormDestroy the window takes no drops.
  window->FormDestroy();
  EXPECT_FALSE(window->acceptDrops());
}

}  // namespace
