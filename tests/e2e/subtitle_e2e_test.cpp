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

namespace {

namespace fs = std::filesystem;

// Runs a command line (bounded to 20 s) and returns its output.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(("timeout 20 " + command).c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// White and black pixels in the subtitle strip of a screenshot of the main
// window (menu bar and client area): the strip is the 83 rows above the
// 19-row status bar.
struct StripPixels {
  int white = 0, black = 0, total = 0;
};

StripPixels CountStrip(const std::string& png) {
  StripPixels s;
  QImage shot(QString::fromStdString(png));
  if (shot.isNull()) return s;
  const int bottom = shot.height() - 19;
  for (int y = bottom - 83 + 2; y < bottom - 2; ++y) {
    for (int x = 2; x < shot.width() - 2; ++x) {
      const QRgb p = shot.pixel(x, y);
      ++s.total;
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) ++s.white;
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
      << "1\r\n00:00:01,000 --> 00:00:05,000\r\nEND TO END CUE\r\n\r\n"
         "2\r\n00:00:10,000 --> 00:00:11,000\r\nlater\r\n";

  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    execl(QUORVEX_EXE, QUORVEX_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string id = Shell("sh -c \"xdotool search --sync --onlyvisible --name '^Quorvex$' | head -1\"");
  ASSERT_FALSE(id.empty());
  Sleep(500);
  Shell("xdotool windowactivate --sync " + id);
  Shell("xdotool key --window " + id + " ctrl+o");
  Sleep(1500);  // the open dialog
  Shell("xdotool type --delay 5 '" + movie.string() + "'");
  Shell("xdotool key Return");
  const auto opened = std::chrono::steady_clock::now();

  // The first cue runs from 1 s to 5 s of the movie.
  std::this_thread::sleep_until(opened + std::chrono::milliseconds(3000));
  const std::string during = (dir_ / "during-cue.png").string();
  Shell("import -window " + id + " '" + during + "'");
  std::this_thread::sleep_until(opened + std::chrono::milliseconds(7500));
  const std::string after = (dir_ / "after-cue.png").string();
  Shell("import -window " + id + " '" + after + "'");
  Shell("import -window root '" + (dir_ / "screen.png").string() + "'");

  const StripPixels cue = CountStrip(during);
  const StripPixels none = CountStrip(after);
  ASSERT_GT(cue.total, 0) << during;
  EXPECT_GT(cue.white, 100) << "white text in the strip at the cue's time: " << during;
  EXPECT_GT(cue.black, cue.total * 3 / 4) << "on black: " << during;
  EXPECT_EQ(none.white, 0) << "no text between cues: " << after;
  EXPECT_EQ(none.black, none.total) << after;

  // The window closes as a user closes it, and the program ends cleanly.
  Shell("xdotool windowactivate --sync " + id + " key --clearmodifiers alt+F4");
  // (a program that died earlier fails here as well as in the shots above)
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 100 && ended == 0; ++i) {
    ended = waitpid(pid_, &status, WNOHANG);
    if (ended == 0) Sleep(100);
  }
  ASSERT_EQ(ended, pid_) << "the program ends when its window closes";
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
  std::printf("screenshots in %s\n", dir_.c_str());
}

}  // namespace
