// The real program under the display, as a user of any movie player meets
// it: a movie named on the command line that is missing, a folder or no
// movie is refused with its name and reason and exit code 2, before any
// window (and in a message box when the desktop entry asks for one); a movie
// that plays answers Space, Left and Right, F, a double-click on the picture
// and Q, pressed as real keys (xdotool), wherever the focus is in the window
// and in full screen, while keys typed into a dialog stay the dialog's. The
// frame shown is read from the picture: each frame of the test movie carries
// its number as black and white blocks. The screenshots stay in the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "movie_maker.h"
#include "program_test.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kRate = 25;
constexpr int kSeekFrames = 5 * kRate;

class PlayerKeysEndToEnd : public ProgramTest {
 protected:
  PlayerKeysEndToEnd() : ProgramTest("qv_player_keys_e2e") {}

  // Starts the program with these arguments, its standard error into a file.
  void Start(const std::vector<std::string>& args) {
    const std::string err = (dir_ / "stderr.txt").string();
    pid_ = desktop_session::StartProgram(QUORVEX_EXE, dir_.string(), args, err);
    ASSERT_GE(pid_, 0);
  }
  std::string Stderr() {
    std::ifstream in(dir_ / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The program's exit status once it has ended by itself; -1 if it runs on.
  int ExitCode(std::chrono::seconds bound = 30s) {
    int status = 0;
    pid_t ended = 0;
    WaitUntil([&] { return (ended = waitpid(pid_, &status, WNOHANG)) != 0; }, bound);
    if (ended != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  void MakeMovie(const fs::path& movie) {
    QString error;
    const QString made = quorvex_test::MakeMovie(QString::fromStdString(movie.parent_path().string()),
                                                 {QString::fromStdString(movie.filename().string()), "mpeg4", "",
                                                  QString::number(kRate), 30 * kRate},
                                                 &error);
    ASSERT_FALSE(made.isEmpty()) << error.toStdString();
  }

  // The frame the main window's picture shows. The movie panel lies above
  // the splitter (4), the strip (83) and the status bar (19); its top is
  // where its right edge stops being black (the test movie's last block and
  // the space beside its number stay black for frames below 512), and the
  // picture is fitted into it.
  int WindowFrame(const std::string& name) {
    const QImage shot = Shot(name);
    if (shot.isNull()) return -1;
    const int bottom = shot.height() - 19 - 83 - 4;
    const int x = shot.width() - 1;
    int top = bottom;
    while (top > 0 && qGray(shot.pixel(x, top - 1)) < 30) --top;
    if (bottom - top < 20) return -1;
    const QRect panel(0, top, shot.width(), bottom - top);
    return quorvex_test::ReadFrameCode(shot.copy(quorvex_test::FittedRect(QSize(320, 240), panel)));
  }
  // The frame the whole screen shows in full screen.
  int ScreenFrame(const std::string& name) {
    const std::string png = (dir_ / (name + ".png")).string();
    Shell("import -window root '" + png + "'");
    const QImage shot(QString::fromStdString(png));
    if (shot.isNull()) return -1;
    return quorvex_test::ReadFrameCode(shot.copy(quorvex_test::FittedRect(QSize(320, 240), shot.rect())));
  }
  // Waits until the frame read by `frame` stays the same in three readings
  // in a row (paused) and returns it; -1 when it never settles.
  int Settled(const std::function<int()>& frame) {
    int last = -2, same = 0;
    WaitUntil(
        [&] {
          const int now = frame();
          same = now >= 0 && now == last ? same + 1 : 0;
          last = now;
          return same >= 2;
        },
        30s);
    return same >= 2 ? last : -1;
  }
  // Waits until the frame read is past `after` (playing on).
  bool MovesPast(int after, const std::function<int()>& frame) {
    return WaitUntil([&] { return frame() > after; }, 30s);
  }
  void Key(const std::string& keys) { desktop_session::PressKeys(keys); }
  // The main window is shown, or hidden while another window of the
  // program's title (the full-screen picture) is.
  bool MainShown() { return (" " + Shown() + " ").find(" " + id_ + " ") != std::string::npos; }
  bool FullScreenShown() { return WaitUntil([&] { return !Shown().empty() && !MainShown(); }, 30s); }
  std::string Shown() {
    std::string ids = Shell("xdotool search --onlyvisible --name '^Quorvex$'");
    for (char& c : ids) c = c == '\n' ? ' ' : c;
    return ids;
  }
};

TEST_F(PlayerKeysEndToEnd, RefusedMoviesExitTwoWithTheirReasonBeforeAnyWindow) {
  fs::create_directories(dir_ / "Videos" / "Some Film (2019)");
  std::ofstream(dir_ / "Videos" / "notes.txt") << "a list of films to see\n";
  const struct {
    std::string given;
    std::string reason;
  } cases[] = {
      {(dir_ / "Videos" / "Some Flim.mkv").string(), "No such file"},
      {(dir_ / "Videos" / "Some Film (2019)").string(), "Is a folder"},
      {(dir_ / "Videos" / "notes.txt").string(), "Not a movie libmpv can play"},
  };
  for (const auto& c : cases) {
    Start({c.given});
    EXPECT_EQ(ExitCode(), 2) << c.given;
    EXPECT_EQ(Stderr(), "quorvex: Cannot play \"" + c.given + "\": " + c.reason + "\n");
    EXPECT_TRUE(VisibleWindow("Quorvex").empty()) << "no window";
  }
  // From the desktop entry: the same message in a box; OK ends the program.
  Start({"--message-box", cases[0].given});
  ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, 30s)) << "the box";
  Shot("refused-box");
  Shell("xdotool windowactivate --sync " + id_);
  Key("Return");
  EXPECT_EQ(ExitCode(), 2);
  EXPECT_NE(Stderr().find("No such file"), std::string::npos);
}

TEST_F(PlayerKeysEndToEnd, KeysDriveTheMovieWhereverTheFocusIs) {
  const fs::path movie = dir_ / "Videos" / "Some Film.avi";
  fs::create_directories(movie.parent_path());
  MakeMovie(movie);
  Start({movie.string()});
  ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, 30s));
  Shell("xdotool windowactivate --sync " + id_);
  ASSERT_TRUE(MovesPast(10, [&] { return WindowFrame("playing"); })) << "the movie plays";

  // Space pauses; Right and Left move 5 s while paused; Space plays on.
  Key("space");
  const int paused = Settled([&] { return WindowFrame("paused"); });
  ASSERT_GE(paused, 0) << "Space paused the movie";
  Key("Right");
  EXPECT_TRUE(WaitUntil([&] { return WindowFrame("right") == paused + kSeekFrames; }, 30s)) << "Right: +5 s";
  Key("Left");
  EXPECT_TRUE(WaitUntil([&] { return WindowFrame("left") == paused; }, 30s)) << "Left: back 5 s";
  Key("space");
  EXPECT_TRUE(MovesPast(paused + 5, [&] { return WindowFrame("playing-again"); })) << "Space played on";

  // A click on the picture gives it the focus: the keys still work there.
  Shell("xdotool mousemove --window " + id_ + " 160 150 click 1");
  Key("space");
  const int pausedInPicture = Settled([&] { return WindowFrame("paused-in-picture"); });
  EXPECT_GE(pausedInPicture, 0) << "Space after a click on the picture";

  // F: full screen; Right seeks there; F again: back to the window.
  Key("f");
  ASSERT_TRUE(FullScreenShown()) << "F: full screen";
  ASSERT_TRUE(WaitUntil([&] { return ScreenFrame("full-screen") == pausedInPicture; }, 30s));
  Key("Right");
  EXPECT_TRUE(WaitUntil([&] { return ScreenFrame("full-screen-right") == pausedInPicture + kSeekFrames; }, 30s));
  Key("f");
  ASSERT_TRUE(WaitUntil([&] { return MainShown(); }, 30s)) << "F: back to the window";

  // A double-click on the picture: full screen, and back.
  Shell("xdotool windowactivate --sync " + id_);
  Shell("xdotool mousemove --window " + id_ + " 160 150 click --repeat 2 --delay 80 1");
  EXPECT_TRUE(FullScreenShown()) << "double-click: full screen";
  Shell("xdotool mousemove 640 512 click --repeat 2 --delay 80 1");
  EXPECT_TRUE(WaitUntil([&] { return MainShown(); }, 30s)) << "double-click: back to the window";

  // Keys typed into a dialog are the dialog's: Q, Space and Left do nothing
  // to the movie; Escape closes the dialog.
  Shell("xdotool windowactivate --sync " + id_);
  const int before = Settled([&] { return WindowFrame("before-dialog"); });
  Key("ctrl+l");
  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow("Load Subtitle")).empty(); }, 30s));
  Shell("xdotool windowactivate --sync " + dialog);
  Key("q space Left q");
  Shot("dialog-typed");
  EXPECT_EQ(ExitCode(1s), -1) << "Q in the dialog does not quit";
  Key("Escape");
  ASSERT_TRUE(WaitUntil([&] { return VisibleWindow("Load Subtitle").empty(); }, 30s));
  EXPECT_EQ(Settled([&] { return WindowFrame("after-dialog"); }), before) << "still paused where it was";

  // Q quits.
  Shell("xdotool windowactivate --sync " + id_);
  Key("q");
  EXPECT_EQ(ExitCode(), 0);
  std::printf("screenshots in %s\n", dir_.c_str());
}

}  // namespace
