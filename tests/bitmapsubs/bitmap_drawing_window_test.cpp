// Bitmap subtitle pictures drawn into the strip and the overlay at each
// position tick of the real main window.
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "image_surface.h"
#include "subtitle_label.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

class BitmapTick : public PlaybackWindow {
 protected:
  void SetUp() override {
    PlaybackWindow::SetUp();
    Start(WriteFile("movie.avi"), 5000, 25000);
    window->Subtitles().BitmapMode = true;
    ScriptPicture();
  }
  // The library's script: a 2 x 1 picture numbered 5, half-opaque
  // (200, 100, 50) and opaque white, due from 4000 ms on.
  static void ScriptPicture() {
    doubles::Reset();
    auto& s = doubles::Script();
    s.rect[0] = 10;
    s.rect[1] = 20;
    s.rect[2] = 12;
    s.rect[3] = 21;
    s.pixels = {200, 100, 50, 128, 255, 255, 255, 255};
    s.currentIndex = 5;
    s.frameAt = [](int32_t ms) { return ms >= 4000 ? 1 : 0; };
  }
  static QRgb At(ImageSurface* image, int x, int y) { return image->Canvas().pixel(x, y); }
  int XMain(int w) const { return (window->frameGeometry().width() - w) / 2; }
  int XOverlay(int w) const { return (overlay->width() - w) / 2; }
};

TEST_F(BitmapTick, PictureIsDrawnOnceCentredInBothImages) {
  Tick(100);  // 4000 ms
  EXPECT_TRUE(ShowsPictures());
  ASSERT_EQ(window->imSubtitle()->Canvas().size(), window->imSubtitle()->size());
  const std::vector<std::string> calls = {"GetPos", "GetFrame", "GetCurrentIndex", "GetCurrentIndex",
                                          "GetDataPointer"};
  EXPECT_EQ(doubles::CallNames(), calls);
  EXPECT_EQ(doubles::Calls()[1].args[0], 4000);
  EXPECT_EQ(window->Bitmaps().LastIndex(), 5);
  const int xm = XMain(2);
  const int xo = XOverlay(2);
  EXPECT_EQ(At(window->imSubtitle(), xm, 0), qRgb(25, 50, 100));
  EXPECT_EQ(At(window->imSubtitle(), xm + 1, 0), qRgb(254, 254, 254));
  EXPECT_EQ(At(window->imSubtitle(), xm - 1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(At(window->imSubtitle(), xm, 1), qRgb(0, 0, 0));
  EXPECT_EQ(At(overlay->imSub(), xo, 0), qRgb(25, 50, 100));
  EXPECT_EQ(At(overlay->imSub(), xo + 1, 0), qRgb(254, 254, 254));
  // The colours were laid onto black in the library's own buffer.
  const uint8_t* buffer = doubles::LastPixelBuffer();
  EXPECT_EQ(buffer[0], 100);
  EXPECT_EQ(buffer[4], 254);

  // The same picture on the next ticks: neither fetched, painted black nor drawn.
  window->imSubtitle()->Canvas().setPixel(0, 0, qRgb(255, 0, 0));
  doubles::Reset();
  doubles::Script().currentIndex = 5;
  doubles::Script().frameAt = [](int32_t) { return 1; };
  Tick(110);
  Tick(120);
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 0);
  EXPECT_EQ(doubles::CallCount("GetCurrentIndex"), 2);
  EXPECT_EQ(At(window->imSubtitle(), 0, 0), qRgb(255, 0, 0));

  // A start draws the current picture afresh.
  window->Bitmaps().Forget();
  Tick(130);
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 1);
  EXPECT_EQ(At(window->imSubtitle(), 0, 0), qRgb(0, 0, 0));
}

TEST_F(BitmapTick, NoPictureDueMeansBlackImages) {
  Tick(100);
  window->imSubtitle()->Canvas().setPixel(3, 3, qRgb(255, 0, 0));
  overlay->imSub()->Canvas().setPixel(3, 3, qRgb(255, 0, 0));
  Tick(10);  // 400 ms: nothing due
  EXPECT_EQ(At(window->imSubtitle(), 3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(At(window->imSubtitle(), XMain(2), 0), qRgb(0, 0, 0));
  EXPECT_EQ(At(overlay->imSub(), 3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(At(overlay->imSub(), XOverlay(2), 0), qRgb(0, 0, 0));
  EXPECT_TRUE(ShowsPictures());
}

// The library numbers a picture the same each time it becomes due: after a
// tick with nothing due (a seek back, Stop and Play) the same number is
// drawn again, while it stays drawn once as long as it stays due.
TEST_F(BitmapTick, APictureDueAgainAfterNothingWasDueIsDrawnAgain) {
  Tick(100);  // due: drawn
  ASSERT_EQ(At(window->imSubtitle(), XMain(2), 0), qRgb(25, 50, 100));
  Tick(10);  // nothing due: black
  ASSERT_EQ(At(window->imSubtitle(), XMain(2), 0), qRgb(0, 0, 0));
  ScriptPicture();  // the same number as before
  Tick(100);
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 1);
  EXPECT_EQ(At(window->imSubtitle(), XMain(2), 0), qRgb(25, 50, 100));
  EXPECT_EQ(At(overlay->imSub(), XOverlay(2), 0), qRgb(25, 50, 100));
  EXPECT_EQ(window->Bitmaps().LastIndex(), 5);
  Tick(101);  // still due: not fetched again
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 1);
}

TEST_F(BitmapTick, WithoutAUsableRateTheImagesStayBlack) {
  window->Subtitles().SetFrameRate(0);
  window->imSubtitle()->Canvas().setPixel(3, 3, qRgb(255, 0, 0));
  window->SetStatusText(0, "kept");
  Tick(100);
  EXPECT_EQ(doubles::CallCount("GetFrame"), 0);
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 0);
  EXPECT_EQ(At(window->imSubtitle(), 3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(window->StatusText(0), "kept");
  EXPECT_TRUE(ShowsPictures());
}

TEST_F(BitmapTick, EmptyAndOversizedPictures) {
  // Zero width: both images black, nothing drawn.
  doubles::Script().rect[2] = 10;
  window->imSubtitle()->Canvas().setPixel(3, 3, qRgb(255, 0, 0));
  Tick(100);
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 1);
  EXPECT_EQ(At(window->imSubtitle(), 3, 3), qRgb(0, 0, 0));

  // Wider than the main window: centred, cut off on both sides.
  const int outer = window->frameGeometry().width();
  const int w = outer + 7;
  auto& s = doubles::Script();
  s.rect[0] = 0;
  s.rect[1] = 0;
  s.rect[2] = w;
  s.rect[3] = 200;  // taller than the strip: the lower rows are cut off
  s.pixels.assign(static_cast<size_t>(w) * 200 * 4, 0);
  for (int x = 0; x < w; ++x) {
    uint8_t* p = &s.pixels[static_cast<size_t>(x) * 4];
    p[0] = static_cast<uint8_t>(x);  // blue tells the column
    p[3] = 255;
  }
  s.currentIndex = 6;
  Tick(100);
  // x = (outer - w) div 2 = -3: image column 0 shows picture column 3.
  EXPECT_EQ(qBlue(At(window->imSubtitle(), 0, 0)), (3 * 255) >> 8);
  EXPECT_EQ(qBlue(At(window->imSubtitle(), 1, 0)), (4 * 255) >> 8);
}

TEST_F(BitmapTick, SwitchingBackToTextShowsTheLabels) {
  Tick(100);
  EXPECT_TRUE(ShowsPictures());
  window->Subtitles().BitmapMode = false;
  Tick(100);
  EXPECT_TRUE(ShowsText());
}

}  // namespace
