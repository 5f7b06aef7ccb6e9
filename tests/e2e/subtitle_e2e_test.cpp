// The real program under the display: a user opens a generated movie with
// Ctrl+O; the subtitle file named like it loads by itself, and at a cue's
// time the strip under the picture shows the text on black; after the cue
// the strip is black again. Another file is loaded with Ctrl+L. The
// screenshots stay in the test's folder.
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
#include <functional>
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
  int red = 0;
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
      if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++s.red;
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

  static void MakeMovie(const fs::path& movie) {
    const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=12 "
                             "-c:v mpeg4 -q:v 5 '" + movie.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
  }

  // Starts the program and waits for its main window.
  void Start() {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      execl(QUORVEX_EXE, QUORVEX_EXE, static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, std::chrono::seconds(30)));
    Shell("xdotool windowactivate --sync " + id_);
  }

  // Presses keys in the main window, waits for the file dialog they open and
  // types the path into it, as a user does.
  void ChooseInDialog(const std::string& keys, const std::string& title, const fs::path& path) {
    Shell("xdotool windowactivate --sync " + id_);
    Shell("xdotool key --clearmodifiers --window " + id_ + " " + keys);
    std::string dialog;
    ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow(title)).empty(); }, std::chrono::seconds(30)))
        << title;
    Shell("xdotool windowactivate --sync " + dialog);
    Shell("xdotool type --delay 5 '" + path.string() + "'");
    Shell("xdotool key Return");
    // The name field's completion list may open while the path is typed and
    // take that Return for itself: while the dialog stays, Return is pressed
    // in it again, a second after the last one.
    auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (VisibleWindow(title).empty()) return true;
          if (std::chrono::steady_clock::now() - pressed > std::chrono::seconds(1)) {
            Shell("xdotool windowactivate --sync " + dialog + " key Return");
            pressed = std::chrono::steady_clock::now();
          }
          return false;
        },
        std::chrono::seconds(30)))
        << title;
  }

  // Screenshots of the main window until the strip shows what holds wants.
  bool StripUntil(const std::string& name, StripPixels& seen, const std::function<bool(const StripPixels&)>& holds) {
    const std::string png = (dir_ / (name + ".png")).string();
    return WaitUntil(
        [&] {
          Shell("import -window " + id_ + " '" + png + "'");
          seen = CountStrip(png);
          return seen.total > 0 && holds(seen);
        },
        std::chrono::seconds(30));
  }

  // The window closes as a user closes it, and the program ends cleanly (a
  // program that died earlier fails here as well as in the shots).
  void CloseAndExpectACleanEnd() {
    Shell("xdotool windowactivate --sync " + id_ + " key --clearmodifiers alt+F4");
    int status = 0;
    pid_t ended = 0;
    WaitUntil([&] { return (ended = waitpid(pid_, &status, WNOHANG)) != 0; }, std::chrono::seconds(20));
    ASSERT_EQ(ended, pid_) << "the program ends when its window closes";
    pid_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    std::printf("screenshots in %s\n", dir_.c_str());
  }

  fs::path dir_;
  pid_t pid_ = -1;
  std::string id_;
};

TEST_F(EndToEnd, OpenedMovieShowsItsSubtitleInTheStrip) {
  const fs::path movie = dir_ / "e2e movie.avi";
  MakeMovie(movie);
  std::ofstream(dir_ / "e2e movie.srt", std::ios::binary)
      << "1\r\n00:00:01,000 --> 00:00:05,000\r\nEND TO END\r\nCUE\r\n\r\n"
         "2\r\n00:00:10,000 --> 00:00:11,000\r\nlater\r\n";
  Start();
  // Before a movie, the strip shows the label's first text on one line; the
  // cue has two.
  const std::string first = (dir_ / "before-movie.png").string();
  Shell("import -window " + id_ + " '" + first + "'");
  const StripPixels placeholder = CountStrip(first);
  ChooseInDialog("ctrl+o", "Play DivX Movie", movie);

  // The first cue runs from 1 s to 5 s of the movie: white text on black
  // appears in the strip, then the strip is all black again once it ends.
  StripPixels cue, none;
  EXPECT_TRUE(StripUntil("during-cue", cue, [&](const StripPixels& p) {
    return p.white > 100 && p.black > p.total * 3 / 4 && p.whiteRows > placeholder.whiteRows * 3 / 2;
  })) << "white text on black in the strip at the cue's time (" << cue.white << " white, " << cue.black
      << " black of " << cue.total << ")";
  EXPECT_TRUE(StripUntil("after-cue", none, [](const StripPixels& p) { return p.white == 0 && p.black == p.total; }))
      << "no text once the cue has ended";
  Shell("import -window root '" + (dir_ / "screen.png").string() + "'");
  CloseAndExpectACleanEnd();
}

// A movie in a user's folder with capitals and spaces; its subtitle file
// beside it has an upper-case extension and is saved as on Linux (UTF-8 with
// a byte-order mark, LF line ends) with styling: it loads by itself and its
// first cue shows drawn in its colour, the tags unseen. Then the folder's
// other subtitle file is loaded through Ctrl+L and shows.
TEST_F(EndToEnd, MovieInAUsersFolderFindsItsSubtitleAndCtrlLLoadsAnother) {
  const fs::path folder = dir_ / "Videos" / "My Film (2019)";
  fs::create_directories(folder);
  const fs::path movie = folder / "My Film.avi";
  MakeMovie(movie);
  std::ofstream(folder / "My Film.SRT", std::ios::binary)
      << "\xEF\xBB\xBF" "1\n00:00:00,500 --> 00:00:04,000\n<font color=\"#FF0000\">RED CUE</font>\n";
  std::ofstream(folder / "Other Subs.Srt", std::ios::binary)
      << "1\n00:00:00,000 --> 00:00:12,000\nSECOND\nFILE\n";
  Start();
  ChooseInDialog("ctrl+o", "Play DivX Movie", movie);

  StripPixels cue;
  EXPECT_TRUE(StripUntil("styled-cue", cue, [](const StripPixels& p) {
    return p.red > 50 && p.white == 0 && p.black > p.total * 3 / 4;
  })) << "red text, no white tag text (" << cue.red << " red, " << cue.white << " white)";

  ChooseInDialog("ctrl+l", "Load Subtitle", folder / "Other Subs.Srt");
  StripPixels other;
  EXPECT_TRUE(StripUntil("other-file", other, [](const StripPixels& p) {
    return p.white > 100 && p.red == 0 && p.whiteRows > 15;
  })) << "the loaded file's two white lines (" << other.white << " white in " << other.whiteRows << " rows)";
  EXPECT_TRUE(VisibleWindow("Error").empty()) << "no error box";
  CloseAndExpectACleanEnd();
}

}  // namespace
