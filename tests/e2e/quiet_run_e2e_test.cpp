// The real program under the display, run with a fresh home folder: a user
// opens the movie dialog with Ctrl+O, goes to a folder, cancels with Escape,
// opens it again, plays a movie with sound and closes the window. The
// program leaves no file of its own in the home folder (the file dialog's
// history stays in memory) and writes nothing on the terminal: neither Qt's
// notes about the session nor the messages of mpv, FFmpeg or ALSA.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_session.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;

namespace fs = std::filesystem;

std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(entry.path().string());
  }
  return files;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class QuietRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-display.sh";
    dir_ = fs::temp_directory_path() / ("qv_quiet_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    home_ = dir_ / "home";
    fs::create_directories(home_ / "Videos" / "My Films");
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Starts the program with the fresh home folder, no session runtime
  // folder, and its terminal output going to a file.
  void Start() {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      setenv("HOME", home_.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
      setenv("XDG_DATA_HOME", (home_ / ".local" / "share").c_str(), 1);
      setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
      unsetenv("XDG_RUNTIME_DIR");
      const int out = open(StderrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(out, 2);
      execl(QUORVEX_EXE, QUORVEX_EXE, static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, std::chrono::seconds(20)));
    Shell("xdotool windowactivate --sync " + id_);
  }

  // Opens the movie dialog with Ctrl+O and waits for it.
  void OpenMovieDialog() {
    Shell("xdotool windowactivate --sync " + id_ + " key --clearmodifiers ctrl+o");
    ASSERT_TRUE(WaitUntil([] { return !VisibleWindow("Play DivX Movie").empty(); }, std::chrono::seconds(20)));
    Shell("xdotool windowactivate --sync " + VisibleWindow("Play DivX Movie"));
  }

  void DialogClosed() {
    ASSERT_TRUE(WaitUntil([] { return VisibleWindow("Play DivX Movie").empty(); }, std::chrono::seconds(20)));
  }

  void CloseAndWaitForTheEnd() {
    Shell("xdotool windowactivate --sync " + id_ + " key --clearmodifiers alt+F4");
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(20)))
        << "the program ends when its window closes";
    pid_ = -1;
  }

  fs::path StderrPath() const { return dir_ / "terminal.txt"; }

  fs::path dir_, home_;
  pid_t pid_ = -1;
  std::string id_;
};

TEST_F(QuietRun, TheOpenDialogLeavesNoFileAndTheTerminalStaysEmpty) {
  Start();
  OpenMovieDialog();
  Shell("xdotool type --delay 5 '" + (home_ / "Videos" / "My Films").string() + "/'");
  Shell("xdotool key Return Escape");
  DialogClosed();
  OpenMovieDialog();
  Shell("xdotool key Escape");
  DialogClosed();
  CloseAndWaitForTheEnd();

  EXPECT_FALSE(fs::exists(home_ / ".config" / "QtProject.conf"));
  EXPECT_EQ(FilesUnder(home_), std::vector<std::string>{}) << "the program wrote into the home folder";
  EXPECT_EQ(ReadText(StderrPath()), "");
}

TEST_F(QuietRun, PlayingAMovieWithSoundWritesNoLibraryMessages) {
  const fs::path movie = home_ / "Videos" / "My Films" / "Short Film.avi";
  const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=3 "
                           "-f lavfi -i sine=frequency=440:duration=3 -c:v mpeg4 -c:a libmp3lame '" +
                           movie.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  Start();
  OpenMovieDialog();
  Shell("xdotool type --delay 5 '" + movie.string() + "'");
  Shell("xdotool key Return");
  DialogClosed();
  // The picture changes from frame to frame once the movie runs, and it runs
  // only after the engine has looked for a sound output.
  const auto shot = [&] { return Shell("sh -c \"import -window " + id_ + " png:- | md5sum\""); };
  std::string last = shot();
  int changes = 0;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::string now = shot();
        if (now != last) ++changes;
        last = now;
        return changes >= 2;
      },
      std::chrono::seconds(20)))
      << "the movie never ran";
  CloseAndWaitForTheEnd();

  EXPECT_FALSE(fs::exists(home_ / ".config" / "QtProject.conf"));
  const std::string terminal = ReadText(StderrPath());
  for (const char* noise : {"ALSA lib", "Cannot load", "QStandardPaths", "[ffmpeg", "[cplayer", "[vo", "[ao"}) {
    EXPECT_EQ(terminal.find(noise), std::string::npos) << noise << " in:\n" << terminal;
  }
}

}  // namespace
