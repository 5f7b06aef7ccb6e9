// The real main window under the display with the scripted library doubles:
// the window's geometry: fitted to the movie, kept on the screen, border
// drags and the splitter (ui/window_geometry.cpp, widgets/strip_splitter.cpp).
#include <gtest/gtest.h>

#include "image_surface.h"
#include "strip_splitter.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

TEST_F(MainWindowTest, OriginAndDoubleSizeFitTheMovie) {
  CreateWindows();
  auto fits = [this](QSize client, QSize panel) {
    return WaitFor([&] { return window->ClientSize() == client && window->plMovie->size() == panel; });
  };
  StartMovie(640, 480);
  EXPECT_TRUE(fits({640, 603}, {640, 451}));
  StartMovie(320, 240);
  window->NN2->trigger();
  EXPECT_TRUE(fits({640, 480 + 123}, {640, 451}));
  window->NN1->trigger();
  EXPECT_TRUE(fits({320, 240 + 123}, {320, 211}));
}

TEST_F(MainWindowTest, AMovieLargerThanTheScreenKeepsTheWholeWindowOnIt) {
  CreateWindows();
  window->move(200, 150);
  const QRect area = window->screen()->availableGeometry();
  struct Movie {
    int32_t width, height;
  };
  for (const Movie movie : {Movie{16000, 9000}, Movie{3840, 2160}}) {
    SCOPED_TRACE(movie.width);
    // The whole window, its decorations included, lies on the screen and is as
    // wide as the screen allows (both pictures are wider than tall enough to
    // fill the height first); the picture keeps the movie's proportion.
    const auto fitted = [&] {
      const QRect frame = window->frameGeometry();
      const int picture = window->ClientSize().height() - window->ExtraHeight();
      const int64_t skew = static_cast<int64_t>(window->ClientSize().width()) * movie.height -
                           static_cast<int64_t>(picture) * movie.width;
      return area.contains(frame) && frame.width() == area.width() && picture > 0 &&
             std::abs(skew) <= (movie.width + movie.height) / 2;
    };
    StartMovie(movie.width, movie.height);
    EXPECT_TRUE(window_support::WaitFor(fitted)) << "after the start: " << window->frameGeometry().x() << ","
                                                 << window->frameGeometry().y() << " "
                                                 << window->frameGeometry().width() << "x"
                                                 << window->frameGeometry().height();
    window->move(300, 200);
    window->NN2->trigger();
    EXPECT_TRUE(window_support::WaitFor(fitted)) << "after Double Size";
    window->move(300, 200);
    window->NN1->trigger();
    EXPECT_TRUE(window_support::WaitFor(fitted)) << "after Origin Size";
  }
}

TEST_F(MainWindowTest, BorderDragKeepsThePictureInProportionWhileAMovieRuns) {
  CreateWindows();
  window->move(0, 0);  // room below: the window manager keeps windows on the screen
  StartMovie(512, 384);
  const int frameDY = window->FrameDY();
  auto becomes = [this](QSize size) { return WaitFor([&] { return window->size() == size && Settled(); }); };
  // A resize that did not come from the window itself counts as a drag.
  window->resize(514, 700);
  EXPECT_TRUE(becomes({514, 386 + 123 + frameDY})) << window->height();
  window->resize(518, 100);
  EXPECT_TRUE(becomes({518, 388 + 123 + frameDY})) << window->height();
  // Stopped: the border moves freely.
  window->Stop1->trigger();
  window->resize(600, 500);
  EXPECT_TRUE(becomes({600, 500})) << window->height();
}

TEST_F(MainWindowTest, SplitterMoveTradesHeightAndTheWidthFollows) {
  CreateWindows();
  StartMovie(640, 480);
  const int height = window->height();
  auto* splitter = static_cast<StripSplitter*>(window->Splitter1);
  // Drag the strip's top edge 20 pixels down.
  const int handleTop = splitter->height() - 83 - 4;
  splitter->FinishDrag(handleTop + 20);
  // 640 * 500 / 480 = 666.7
  EXPECT_TRUE(WaitFor([&] { return window->ClientSize().width() == 667 && Settled(); }));
  EXPECT_EQ(window->lbSubParent->height(), 63);
  EXPECT_EQ(window->height(), height);
  // Dragged down to 30 pixels or less, the strip closes.
  splitter->FinishDrag(splitter->height() - 4 - 25);
  EXPECT_TRUE(WaitFor([&] { return window->lbSubParent->height() == 0; }));
}

TEST_F(MainWindowTest, StripResizeRenewsTheImageAndPanelResizeTellsTheLibrary) {
  CreateWindows();
  QPointer<ImageSurface> before = window->imSubtitle();
  window->Bitmaps().MarkDrawn(5);
  static_cast<StripSplitter*>(window->Splitter1)->SetStripHeight(60);
  EXPECT_TRUE(WaitFor([&] { return window->lbSubParent->height() == 60; }));
  EXPECT_TRUE(before.isNull()) << "the old image is destroyed";
  EXPECT_EQ(window->lbSubParent->height(), 60);
  EXPECT_EQ(window->imSubtitle()->size(), window->lbSubParent->size());
  EXPECT_EQ(window->Bitmaps().LastIndex(), -1);
  EXPECT_EQ(doubles::CallCount("SizeChange"), 0) << "no movie started";
  StartMovie(320, 240);
  EXPECT_TRUE(WaitFor([] { return doubles::CallCount("SizeChange") >= 1; }));
}

}  // namespace
