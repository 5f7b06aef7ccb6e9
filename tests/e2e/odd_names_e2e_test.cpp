// The real program under the display: a movie started from the command line
// with names beside it like its subtitle's that are no subtitle file: a FIFO
// a tool left behind (.srt), a link to /dev/zero (.sub), a link to a folder
// (.idx). None is taken: the movie plays and the window answers. The FIFO
// chosen with Load Subtitle is refused at once with the error box, and the
// movie plays on. The screenshots stay in the test's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "desktop_session.h"
#include "program_test.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How many visible top-level windows have exactly this title: the error box
// has the program's title, as the main window has.
int VisibleWindows(const std::string& title) {
  std::istringstream ids(Shell("xdotool search --onlyvisible --name '^" + title + "$'"));
  int n = 0;
  for (std::string id; ids >> id;) ++n;
  return n;
}

class OddNamesEndToEnd : public ProgramTest {
 protected:
  OddNamesEndToEnd() : ProgramTest("qv_odd_names_e2e") {}
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::create_directories(dir_ / "Films" / "Not A Subtitle");
  }
  // The position panel: the left part of the status bar at the bottom.
  QImage PositionPanel(const std::string& name) {
    const QImage shot = Shot(name);
    return shot.isNull() ? shot : shot.copy(0, shot.height() - 18, 90, 18);
  }
  // The position panel changes `times` times in a row, each within a bound.
  void ExpectPlaying(const std::string& what, int times) {
    QImage last = PositionPanel(what + "-0");
    for (int i = 1; i <= times; ++i) {
      const std::string name = what + "-" + std::to_string(i);
      ASSERT_TRUE(WaitUntil(
          [&] {
            const QImage now = PositionPanel(name);
            if (now.isNull() || now == last) return false;
            last = now;
            return true;
          },
          20s))
          << what << ": the position stopped moving: " << (dir_ / (name + ".png"));
    }
  }

};

TEST_F(OddNamesEndToEnd, TheMoviePlaysAndTheWindowAnswers) {
  const fs::path folder = dir_ / "Films";
  const fs::path movie = folder / "Film.avi";
  const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=60 "
                           "-c:v mpeg4 -q:v 5 '" + movie.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  const fs::path fifo = folder / "Film.srt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "Film.sub");
  fs::create_symlink(folder / "Not A Subtitle", folder / "Film.idx");

  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    setenv("HOME", dir_.c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execl(QUORVEX_EXE, QUORVEX_EXE, movie.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, 30s));
  ExpectPlaying("playing", 3);
  EXPECT_TRUE(VisibleWindow("Error").empty()) << "no message about the names beside the movie";
  EXPECT_TRUE(VisibleWindow("Select Language").empty());

  // The window answers the keyboard: Load Subtitle opens its dialog, and the
  // FIFO typed into it is refused at once with the error box.
  Shell("xdotool windowactivate --sync " + id_);
  Shell("xdotool key --clearmodifiers --window " + id_ + " ctrl+l");
  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow("Load Subtitle")).empty(); }, 30s));
  Shell("xdotool windowactivate --sync " + dialog);
  Shell("xdotool type --delay 5 '" + fifo.string() + "'");
  Shell("xdotool key Return");
  ASSERT_TRUE(WaitUntil([&] { return VisibleWindow("Load Subtitle").empty(); }, 30s));
  ASSERT_TRUE(WaitUntil([&] { return VisibleWindows("Quorvex") == 2; }, 30s)) << "the error box";
  Shot("error-box");
  Shell("xdotool key --clearmodifiers Return");
  ASSERT_TRUE(WaitUntil([&] { return VisibleWindows("Quorvex") == 1; }, 30s)) << "the error box closes";
  ExpectPlaying("after-error", 2);

  Shell("xdotool windowactivate --sync " + id_ + " key --clearmodifiers alt+F4");
  int status = 0;
  pid_t ended = 0;
  WaitUntil([&] { return (ended = waitpid(pid_, &status, WNOHANG)) != 0; }, 20s);
  ASSERT_EQ(ended, pid_) << "the program ends when its window closes";
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
  std::printf("screenshots in %s\n", dir_.c_str());
}

}  // namespace
