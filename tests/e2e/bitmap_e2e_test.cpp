// The real program with the real libraries under the display: a movie with
// sound is started from the command line and brings its same-named idx/sub
// set along; the user answers the language dialog with the keyboard. The
// set's white picture shows in the strip while it is due, the movie keeps
// playing for several seconds (the position panel goes on changing), and the
// picture is drawn again after a drag of the track bar back to the start and
// after Stop and Play. The screenshots stay in the test's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "desktop_session.h"
#include "program_test.h"
#include "vobsub_writer.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Opaque white laid onto black comes out as (254, 254, 254): a colour the
// movie's test picture and the window's frame hardly show (a few pixels of
// the splitter's grip).
constexpr QRgb kPictureWhite = 0xFFFEFEFE;
constexpr int kPictureArea = 200 * 30;

// The set: one white 200 x 30 picture from 1 s to 2.5 s of the movie.
void WriteSet(const fs::path& pathWithoutExt) {
  qv::media::VobSubRecipe recipe;
  recipe.width = 320;
  recipe.height = 240;
  recipe.palette = qv::media::TestPalette();  // entry 1 is white
  qv::media::VobSubLanguage english;
  qv::media::VobSubPicture picture;
  picture.timestampMs = 1000;
  picture.stopDate = 132;  // 132 x 1024 / 90000 s: 1.5 s
  picture.x = 60;
  picture.y = 100;
  picture.width = 200;
  picture.height = 30;
  picture.indices.assign(kPictureArea, 1);
  picture.colors = {0, 1, 1, 1};
  picture.alpha = {0, 15, 15, 15};
  english.pictures.push_back(picture);
  recipe.languages.push_back(english);
  qv::media::WriteVobSubSet(pathWithoutExt.string(), recipe);
}

class BitmapEndToEnd : public ProgramTest {
 protected:
  BitmapEndToEnd() : ProgramTest("qv_bitmap_e2e") {}
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::create_directories(dir_ / "home" / "Videos" / "My Films");
  }

  static int PicturePixels(const QImage& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) count += shot.pixel(x, y) == kPictureWhite;
    return count;
  }
  bool PictureShown(const std::string& name) { return PicturePixels(Shot(name)) >= kPictureArea; }
  bool StripBlack(const std::string& name) { return PicturePixels(Shot(name)) < kPictureArea / 10; }

  // The position panel: the left part of the status bar at the bottom.
  QImage PositionPanel(const std::string& name) {
    const QImage shot = Shot(name);
    return shot.copy(0, shot.height() - 18, 90, 18);
  }

  // The track bar's handle in the window: where the blue part of the groove,
  // which runs without a break from the groove's left end, stops.
  bool HandlePoint(int* x, int* y) {
    const QImage shot = Shot("track-bar");
    auto blue = [&](int col, int row) {
      const QRgb p = shot.pixel(col, row);
      return qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) < 200;
    };
    for (int row = 0; row < shot.height() / 3; ++row) {
      int first = 0;
      while (first < 8 && !blue(first, row)) ++first;
      if (first == 8) continue;
      int last = first;
      while (last + 1 < shot.width() && blue(last + 1, row)) ++last;
      if (last - first >= 20) {
        *x = last + 6;
        *y = row + 2;
        return true;
      }
    }
    return false;
  }

  // Moves the pointer to a point of the main window.
  void PointerTo(int x, int y) {
    Shell("xdotool mousemove --sync --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y));
  }

};

TEST_F(BitmapEndToEnd, PictureShowsWhilePlayingAndAgainAfterSeekBackAndStopPlay) {
  const fs::path folder = dir_ / "home" / "Videos" / "My Films";
  const fs::path movie = folder / "Bitmap Film.avi";
  const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=20 "
                           "-f lavfi -i sine=frequency=440:duration=20 -c:v mpeg4 -q:v 5 "
                           "-c:a libmp3lame -b:a 64k -shortest '" + movie.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  WriteSet(folder / "Bitmap Film");

  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    setenv("HOME", (dir_ / "home").c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execl(QUORVEX_EXE, QUORVEX_EXE, movie.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The set loads with the movie; the user clicks its language in the list,
  // goes to the OK button with Tab and presses it with Space.
  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow("Select Language")).empty(); }, 30s));
  ASSERT_TRUE(desktop_session::ChooseFirstLineOf(dialog, "Select Language"));
  id_ = VisibleWindow("Quorvex");
  ASSERT_FALSE(id_.empty());

  ASSERT_TRUE(WaitUntil([&] { return PictureShown("picture"); }, 20s)) << "the picture while it is due";

  // The movie goes on playing: the position panel keeps changing, sample
  // after sample, fifteen times (a program stuck in drawing repaints
  // nothing and fails here).
  QImage last = PositionPanel("playing-0");
  for (int i = 1; i <= 15; ++i) {
    const std::string name = "playing-" + std::to_string(i);
    ASSERT_TRUE(WaitUntil(
        [&] {
          const QImage now = PositionPanel(name);
          if (now == last) return false;
          last = now;
          return true;
        },
        10s))
        << "the position stopped moving: " << (dir_ / (name + ".png"));
  }
  ASSERT_TRUE(WaitUntil([&] { return StripBlack("after-picture"); }, 20s)) << "black after the picture";

  // Paused, the handle holds still; it is dragged to the track bar's start
  // and the movie plays on from there: the picture is due again.
  Shell("xdotool windowactivate --sync " + id_);
  Shell("xdotool key --clearmodifiers ctrl+p");
  ASSERT_TRUE(WaitUntil([&] { return PositionPanel("paused") == PositionPanel("paused-again"); }, 10s));
  int hx = 0, hy = 0;
  ASSERT_TRUE(HandlePoint(&hx, &hy)) << (dir_ / "track-bar.png");
  PointerTo(hx, hy);
  Shell("xdotool mousedown 1");
  PointerTo(hx - 30, hy);
  PointerTo(0, hy);
  Shell("xdotool mouseup 1");
  Shell("xdotool key --clearmodifiers ctrl+p");
  EXPECT_TRUE(WaitUntil([&] { return PictureShown("after-seek"); }, 20s))
      << "the picture is drawn again after the seek back";
  ASSERT_TRUE(WaitUntil([&] { return StripBlack("after-seek-picture"); }, 20s));

  // Stop (Ctrl+S), then Play from the Movie menu: the movie starts again.
  Shell("xdotool windowactivate --sync " + id_ + " key --clearmodifiers ctrl+s");
  Shell("xdotool key --clearmodifiers alt+m");
  Shell("xdotool key Down Down Return");
  EXPECT_TRUE(WaitUntil([&] { return PictureShown("after-stop-play"); }, 20s))
      << "the picture is drawn again after Stop and Play";
  Shell("import -window root '" + (dir_ / "screen.png").string() + "'");
  std::printf("screenshots in %s\n", dir_.c_str());
}

}  // namespace
