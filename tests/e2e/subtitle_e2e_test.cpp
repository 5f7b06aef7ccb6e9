// The real program under the display: a user opens a generated movie with
// Ctrl+O; the SubRip file named like it loads by itself, and at a cue's time
// the strip under the picture shows white text on black; after the cue the
// strip is black again. The screenshots stay in the test's folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "desktop_session.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;

namespace fs = std::filesystem;

// White and black pixels in the subtitle strip of a screenshot of the main
// window (menu bar and client area): the strip is the 83 rows above the
// 19-row status bar.
struct StripPixels {
  int white = 0, black = 0, total = 0;
  int whiteRows = 0;  // rows with text: a cue of two lines has twice as many
};

StripPixels CountStrip(const std::string& png) {
  StripPixels s;
  QImage shot(QString::fromStdString(png));
  if (shot.isNull()) return s;
  const int bottom = shot.height() - 19;
  for (int y = bottom - 83 + 2; y < bottom - 2; ++y) {
    bool rowHasWhite = false;
    for (int x = 2; x < shot.width() - 2; ++x) {
      const QRgb p = shot.pixel(x, y);
      ++s.total;
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) {
        ++s.white;
        if (!rowHasWhite) ++s.whiteRows;
        rowHasWhite = true;
      }
      if (qRed(p) < 30 && qGreen(p) < 30 && qBlue(p) < 30) ++s.black;
    }
  }
  return s;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-display.sh";
    dir_ = fs::temp_directory_path() / ("qv_e2e_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  fs::path dir_;
  pid_t pid_ = -1;
};

TEST_F(EndToEnd, OpenedMovieShowsItsSubtitleInTheStrip) {
  const fs::path movie = dir_ / "e2e movie.avi";
  const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=12 "
                           "-c:v mpeg4 -q:v 5 '" + movie.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  std::ofstream(dir_ / "e2e movie.srt", std::ios::binary)
      << "1\r\n00:00:01,000 --> 00:00:05,000\r\nEND TO END\r\nCUE\r\n\r\n"
         "2\r\n00:00:10,000 --> 00:00:11,000\r\nlater\r\n";

  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    execl(QUORVEX_EXE, QUORVEX_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string id;
  ASSERT_TRUE(WaitUntil([&] { return !(id = VisibleWindow("Quorvex")).empty(); }, std::chrono::seconds(30)));
  Shell("xdotool windowactivate --sync " + id);
  // Before a movie, the strip shows the label's first text on one line; the
  // cue has two.
  const std::string first = (dir_ / "before-movie.png").string();
  Shell("import -window " + id + " '" + first + "'");
  const StripPixels placeholder = CountStrip(first);
  Shell("xdotool key --window " + id + " ctrl+o");
  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow("Play DivX Movie")).empty(); },
                        std::chrono::seconds(30)));
  Shell("xdotool windowactivate --sync " + dialog);
  Shell("xdotool type --delay 5 '" + movie.string() + "'");
  Shell("xdotool key Return");

  // The first cue runs from 1 s to 5 s of the movie: white text on black
  // appears in the strip, then the strip is all black again once it ends.
  const std::string during = (dir_ / "during-cue.png").string();
  const std::string after = (dir_ / "after-cue.png").string();
  StripPixels cue, none;
  EXPECT_TRUE(WaitUntil(
      [&] {
        Shell("import -window " + id + " '" + during + "'");
        cue = CountStrip(during);
        return cue.white > 100 && cue.black > cue.total * 3 / 4 && cue.whiteRows > placeholder.whiteRows * 3 / 2;
      },
      std::chrono::seconds(30)))
      << "white text on black in the strip at the cue's time: " << during << " (" << cue.white << " white, "
      << cue.black << " black of " << cue.total << ")";
  EXPECT_TRUE(WaitUntil(
      [&] {
        Shell("import -window " + id + " '" + after + "'");
        none = CountStrip(after);
        return none.total > 0 && none.white == 0 && none.black == none.total;
      },
      std::chrono::seconds(30)))
      << "no text once the cue has ended: " << after;
  Shell("import -window root '" + (dir_ / "screen.png").string() + "'");

  // The window closes as a user closes it, and the program ends cleanly.
  Shell("xdotool windowactivate --sync " + id + " key --clearmodifiers alt+F4");
  // (a program that died earlier fails here as well as in the shots above)
  int status = 0;
  pid_t ended = 0;
  WaitUntil([&] { return (ended = waitpid(pid_, &status, WNOHANG)) != 0; }, std::chrono::seconds(20));
  ASSERT_EQ(ended, pid_) << "the program ends when its window closes";
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
  std::printf("screenshots in %s\n", dir_.c_str());
}

}  // namespace
