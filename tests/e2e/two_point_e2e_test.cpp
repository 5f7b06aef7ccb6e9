// The real program under the display synchronised by hand as a user does it
// with the keyboard and the mouse: a movie of spoken lines whose SubRip file
// beside it runs 2 s late and was made for 23.976 fps while the movie runs
// at 25. The movie is paused with Space and moved with Left and Right (5 s
// each, landing on exact frames, read back from the frame number every
// picture carries); at the true times of two lines "Line is spoken now" in
// the Synchronize dialog marks them. Then a line near the end shows from its
// own time: not 80 ms before it, shown 80 ms after the next line's start.
// "Save Synchronized Subtitle As..." writes the file, and subdump reads it
// back with every line at its true time. The screenshots stay in the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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
constexpr int kSeconds = 85;
constexpr int kLateMs = 2000;
constexpr double kSubtitleRate = 23.976;
constexpr int kSeekFrames = 5 * kRate;
constexpr int kCodeFrames = 1024;  // the frame code counts up to 1023, then starts again

struct Line {
  int StartMs;
  const char* Text;
};
// Two lines fall on 5-second marks to be reached with Left and Right and
// marked; the last two lie 80 ms off the 75 and 80 s marks, so the timing
// near the end is seen to within 80 ms from those two frames.
const Line kLines[] = {{10000, "Where were you last night"},   {20000, "I told you not to open that door"},
                       {30000, "We have to leave before sunrise"}, {40000, "Nobody remembers her name"},
                       {50000, "The train was late again"},   {60000, "Can you hear the river"},
                       {70000, "He left the keys on the table"}, {75080, "Do not trust anyone"},
                       {79920, "Every winter the road closes"}};
constexpr int kShownMs = 2000;

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "two_point_e2e_test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

std::string Clock(long long ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                ms % 1000);
  return text;
}

class TwoPointEndToEnd : public ProgramTest {
 protected:
  TwoPointEndToEnd() : ProgramTest("qv_two_point_e2e") {}

  // speech.avi: the lines spoken by espeak-ng at their times, under a
  // picture that shows its frame number; speech.srt beside it. The sound is
  // PCM: an encoder's lead-in would move the container's start off the
  // first frame.
  void MakeMovieAndSubtitle() {
    const std::string folder = dir_.string();
    std::string inputs, filter, mix;
    for (size_t i = 0; i < std::size(kLines); ++i) {
      const std::string wav = folder + "/line" + std::to_string(i) + ".wav";
      ASSERT_EQ(std::system(("espeak-ng -w '" + wav + "' '" + kLines[i].Text + "'").c_str()), 0);
      inputs += " -i '" + wav + "'";
      filter += "[" + std::to_string(i + 1) + ":a]adelay=" + std::to_string(kLines[i].StartMs) + ":all=1[a" +
                std::to_string(i) + "];";
      mix += "[a" + std::to_string(i) + "]";
    }
    QString error;
    const QString codes = quorvex_test::MakeMovie(QString::fromStdString(folder),
                                                  {"codes.avi", "mpeg4", "", QString::number(kRate), kSeconds * kRate},
                                                  &error);
    ASSERT_FALSE(codes.isEmpty()) << error.toStdString();
    const std::string mux = "ffmpeg -loglevel error -y -i '" + codes.toStdString() + "'" + inputs +
                            " -filter_complex '" + filter + mix + "amix=inputs=" + std::to_string(std::size(kLines)) +
                            ":normalize=0:duration=longest,apad=whole_dur=" + std::to_string(kSeconds) +
                            "[out]' -map 0:v -map '[out]' -c:v copy -c:a pcm_s16le -t " + std::to_string(kSeconds) + " '" +
                            folder + "/speech.avi'";
    ASSERT_EQ(std::system(mux.c_str()), 0);
    std::ofstream srt(dir_ / "speech.srt", std::ios::binary);
    int n = 0;
    for (const Line& l : kLines) {
      const auto at = [](int ms) { return std::llround(ms * kRate / kSubtitleRate) + kLateMs; };
      srt << ++n << "\r\n" << Clock(at(l.StartMs)) << " --> " << Clock(at(l.StartMs + kShownMs)) << "\r\n"
          << l.Text << "\r\n\r\n";
    }
  }

  void Start() {
    pid_ = desktop_session::StartProgram(QUORVEX_EXE, dir_.string(), {(dir_ / "speech.avi").string()});
    ASSERT_GE(pid_, 0);
    ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, 30s));
    Shell("xdotool windowactivate --sync " + id_);
  }

  void Key(const std::string& keys) { desktop_session::PressKeys(keys); }

  // What the main window shows: the frame (-1 when unreadable) and whether
  // the strip holds white text. Below the movie panel lie the splitter (4),
  // the strip (83) and the status bar (19).
  struct Seen {
    int frame = -1;
    bool text = false;
  };
  Seen Look(const std::string& name) {
    Seen s;
    const QImage shot = Shot(name);
    if (shot.isNull()) return s;
    const int stripBottom = shot.height() - 19;
    int white = 0;
    for (int y = stripBottom - 83 + 2; y < stripBottom - 2; ++y)
      for (int x = 2; x < shot.width() - 2; ++x) {
        const QRgb p = shot.pixel(x, y);
        white += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
      }
    s.text = white > 20;
    const int bottom = stripBottom - 83 - 4;
    const int x = shot.width() - 1;
    int top = bottom;
    while (top > 0 && qGray(shot.pixel(x, top - 1)) < 30) --top;
    if (bottom - top < 20) return s;
    s.frame = quorvex_test::ReadFrameCode(
        shot.copy(quorvex_test::FittedRect(QSize(320, 240), QRect(0, top, shot.width(), bottom - top))));
    return s;
  }
  // Waits until three shots in a row show frame (modulo the code's length)
  // and the strip alike (the tick follows a seek within 100 ms), and returns
  // whether the strip shows text; empty when that never happens.
  std::optional<bool> AtFrame(int frame, const std::string& name) {
    int same = 0;
    bool text = false;
    WaitUntil(
        [&] {
          const Seen s = Look(name);
          same = s.frame == frame % kCodeFrames && (same == 0 || s.text == text) ? same + 1 : 0;
          text = s.text;
          return same >= 3;
        },
        30s);
    if (same < 3) return std::nullopt;
    return text;
  }

  // Subtitle > Synchronize Subtitle (third item down from the first).
  std::string OpenSynchronize() {
    Shell("xdotool windowactivate --sync " + id_);
    Key("alt+s");
    Key("Down Down Down Return");
    std::string dialog;
    WaitUntil([&] { return !(dialog = VisibleWindow("Synchronize")).empty(); }, 30s);
    return dialog;
  }
  // The text of the dialog's offset spin edit, copied as a user copies it.
  std::string CopiedOffset(const std::string& dialog) {
    App().clipboard()->clear();
    Shell("xdotool mousemove --window " + dialog + " 60 19 click 1");
    std::string text;
    // The clipboard changes hands through the event loop: it runs between
    // looks, and the copy is made again until the text arrives.
    WaitUntil(
        [&] {
          Key("ctrl+a ctrl+c");
          QCoreApplication::processEvents();
          return !(text = App().clipboard()->text().toStdString()).empty();
        },
        10s);
    return text;
  }
  // In the dialog: "Line is spoken now", the offset it gave, then OK.
  std::string MarkNow(const std::string& name) {
    const std::string dialog = OpenSynchronize();
    if (dialog.empty()) return "no dialog";
    Shell("xdotool windowactivate --sync " + dialog);
    Shell("xdotool mousemove --window " + dialog + " 70 168 click 1");
    const std::string offset = CopiedOffset(dialog);
    Shell("import -window " + dialog + " '" + (dir_ / (name + "-dialog.png")).string() + "'");
    Key("Return");
    WaitUntil([&] { return VisibleWindow("Synchronize").empty(); }, 30s);
    return offset;
  }
  // Right (or Left) n times, one seek landed before the next.
  bool Seek(const char* key, int n, int& frame) {
    for (int i = 0; i < n; ++i) {
      Key(key);
      const int target = std::max(0, frame + (key[0] == 'R' ? kSeekFrames : -kSeekFrames));
      if (!AtFrame(target, "seek")) return false;
      frame = target;
    }
    return true;
  }
};

TEST_F(TwoPointEndToEnd, TwoLinesMarkedFromTheKeysPutTheLastLinesOnTheirTimesAndTheSavedFileKeepsThem) {
  MakeMovieAndSubtitle();
  Start();
  // Paused, then back to the first frame: Left stops at the movie's start.
  ASSERT_TRUE(WaitUntil([&] { return Look("playing").frame > 5; }, 30s)) << "the movie plays";
  Key("space");
  int frame = -1;
  ASSERT_TRUE(WaitUntil([&] {
    const int a = Look("paused").frame, b = Look("paused").frame;
    return a >= 0 && a == b && (frame = a) >= 0;
  }, 30s));
  const int lefts = frame / kSeekFrames + 1;
  for (int i = 0; i < lefts; ++i) Key("Left");
  ASSERT_TRUE(AtFrame(0, "start")) << "back at frame 0";
  frame = 0;

  // First mark at 10 s: the first line, heard before its text shows.
  ASSERT_TRUE(Seek("Right", 2, frame));
  const std::string first = MarkNow("mark1");
  EXPECT_NEAR(std::stoi(first), std::llround(10000 * kRate / kSubtitleRate) + kLateMs - 10000, 2) << first;

  // Second mark at 70 s, sixty seconds on.
  Shell("xdotool windowactivate --sync " + id_);
  ASSERT_TRUE(Seek("Right", 12, frame));
  const std::string second = MarkNow("mark2");
  EXPECT_NEAR(std::stoi(second), kLateMs, 3) << second;

  // Near the end: at 75 s the line of 75.08 s is not shown yet; at 80 s the
  // line of 79.92 s is.
  Shell("xdotool windowactivate --sync " + id_);
  Key("Right");
  EXPECT_EQ(AtFrame(1875, "at-75s"), std::optional<bool>(false)) << "75.00 s: the line of 75.08 s not yet";
  Key("Right");
  EXPECT_EQ(AtFrame(2000, "at-80s"), std::optional<bool>(true)) << "80.00 s: the line of 79.92 s shown";

  // Subtitle > Save Synchronized Subtitle As... (five items down), the name
  // offered taken with Return.
  Key("alt+s");
  Key("Down Down Down Down Down Return");
  std::string save;
  ASSERT_TRUE(WaitUntil([&] { return !(save = VisibleWindow("Save Synchronized Subtitle As")).empty(); }, 30s));
  Shell("import -window " + save + " '" + (dir_ / "save-dialog.png").string() + "'");
  Key("Return");
  const fs::path saved = dir_ / "speech.synced.srt";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved); }, 30s));
  Shot("saved");

  const std::string dump = Shell(std::string("'") + SUBDUMP_EXE + "' '" + saved.string() + "'");
  std::istringstream lines(dump);
  std::vector<int> starts;
  for (std::string word; lines >> word;)
    if (word == "cue") {
      int start = 0, end = 0;
      lines >> start >> end;
      starts.push_back(start);
    }
  ASSERT_EQ(starts.size(), std::size(kLines)) << dump;
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], kLines[i].StartMs, 3) << i;
  std::printf("offsets %s then %s; screenshots in %s\n", first.c_str(), second.c_str(), dir_.c_str());
}

}  // namespace
