// The real program under the display fits a subtitle to the movie's speech
// as a user asks for it with the keyboard: a movie of spoken lines whose
// SubRip file beside it runs 3.5 s late and was made for 23.976 fps; Alt+S
// and the arrow keys reach "Synchronize Automatically"; the dialog shows the
// fitted offset (copied out of its spin edit with Ctrl+A, Ctrl+C), Return
// keeps it, the "Subtitle FrameRate" menu opened by keys shows 23.976
// checked, and while the movie plays on, the strip shows a cue whenever a
// line is being spoken and none in the pauses. Each frame of the movie
// carries its number as black and white blocks, so the time heard is read
// from the picture. The screenshots stay in the folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop_session.h"
#include "movie_maker.h"
#include "program_test.h"
#include "speech_movie.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kRate = 25;
constexpr int kSeconds = 80;
constexpr int kLateMs = 3500;
constexpr int kCodeFrames = 1024;  // the frame code's ten blocks count up to 1023, then start again
constexpr int kSpokenMs = 1400;    // every line is spoken at least this long (espeak-ng's default voice)
constexpr int kShownMs = 2100;     // and its cue stays until this long after the line starts

// The rows of the main window's screenshot below the movie panel: the
// splitter (4), the strip (83) and the status bar (19).
constexpr int kStatusRows = 19, kStripRows = 83, kSplitterRows = 4;

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "auto_sync_e2e_test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

class AutoSyncEndToEnd : public ProgramTest {
 protected:
  AutoSyncEndToEnd() : ProgramTest("qv_auto_sync_e2e") {}

  // speech.mkv: the spoken lines' sound under a picture that shows its frame
  // number; speech.srt beside it, late and for the wrong rate.
  void MakeMovieAndSubtitle() {
    const std::string folder = dir_.string();
    ASSERT_TRUE(speech_movie::Make(folder, folder + "/sound.mkv", kSeconds));
    QString error;
    const QString codes = quorvex_test::MakeMovie(QString::fromStdString(folder),
                                                  {"codes.avi", "mpeg4", "", QString::number(kRate), kSeconds * kRate},
                                                  &error);
    ASSERT_FALSE(codes.isEmpty()) << error.toStdString();
    const std::string mux = "ffmpeg -loglevel error -y -i '" + codes.toStdString() + "' -i '" + folder +
                            "/sound.mkv' -map 0:v -map 1:a -c copy '" + folder + "/speech.mkv'";
    ASSERT_EQ(std::system(mux.c_str()), 0);
    std::ofstream(dir_ / "speech.srt", std::ios::binary) << speech_movie::SubRip(kRate, 23.976, kLateMs);
  }

  void Start() {
    pid_ = desktop_session::StartProgram(QUORVEX_EXE, dir_.string(), {(dir_ / "speech.mkv").string()});
    ASSERT_GE(pid_, 0);
    ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, 30s));
    Shell("xdotool windowactivate --sync " + id_);
  }

  void Key(const std::string& keys) { desktop_session::PressKeys(keys); }

  // The text of the dialog's offset spin edit, copied as a user copies it.
  std::string CopiedOffset(const std::string& dialog) {
    App().clipboard()->clear();
    Shell("xdotool windowactivate --sync " + dialog);
    Shell("xdotool mousemove --window " + dialog + " 60 19 click 1");
    Key("ctrl+a ctrl+c");
    std::string text;
    WaitUntil([&] { return !(text = App().clipboard()->text().toStdString()).empty(); }, 5s);
    return text;
  }

  // The program's visible windows not among `known` (the menus it opened),
  // as "x id" pairs.
  std::vector<std::pair<int, std::string>> Menus(const std::string& known = "") {
    std::vector<std::pair<int, std::string>> menus;
    const std::string ids = Shell("xdotool search --onlyvisible --pid " + std::to_string(pid_));
    for (size_t at = 0; at < ids.size();) {
      size_t end = ids.find('\n', at);
      if (end == std::string::npos) end = ids.size();
      const std::string w = ids.substr(at, end - at);
      at = end + 1;
      if (w.empty() || ("\n" + known + "\n").find("\n" + w + "\n") != std::string::npos) continue;
      const std::string geometry = Shell("xdotool getwindowgeometry --shell " + w);
      const size_t x = geometry.find("X=");
      if (x != std::string::npos) menus.emplace_back(std::stoi(geometry.substr(x + 2)), w);
    }
    return menus;
  }
  // Which of the menu's `rows` items shows a check: the one whose check box
  // (the left 24 columns) holds the most black pixels, and clearly so.
  static int CheckedRow(const QImage& menu, int rows) {
    if (menu.isNull()) return -2;
    std::vector<int> ink(rows, 0);
    const int rowHeight = menu.height() / rows;
    for (int y = 0; y < rowHeight * rows; ++y)
      for (int x = 0; x < std::min(24, menu.width()); ++x)
        if (qGray(menu.pixel(x, y)) < 60) ++ink[y / rowHeight];
    int best = 0;
    for (int i = 1; i < rows; ++i)
      if (ink[i] > ink[best]) best = i;
    for (int i = 0; i < rows; ++i)
      if (i != best && ink[i] * 2 >= ink[best]) return -1;  // no clear check
    return best;
  }
  // The items of "Subtitle FrameRate" opened with the keys (Alt+S, down past
  // "Load Subtitle ..." and "Set Subtitle Font ...", Right): the row checked.
  int CheckedRate(const std::string& name) {
    Shell("xdotool windowactivate --sync " + id_);
    const std::string known = Shell("xdotool search --onlyvisible --pid " + std::to_string(pid_));
    Key("alt+s");
    if (!WaitUntil([&] { return Menus(known).size() == 1; }, 10s)) return -3;
    Key("Down Down Right");
    std::vector<std::pair<int, std::string>> menus;
    if (!WaitUntil([&] { return (menus = Menus(known)).size() == 2; }, 10s)) return -4;
    // The submenu opens to the right of its menu.
    const std::string rates = std::max(menus[0], menus[1]).second;
    const std::string png = (dir_ / (name + ".png")).string();
    Shell("import -window " + rates + " '" + png + "'");
    Key("Escape Escape");
    WaitUntil([&] { return Menus(known).empty(); }, 10s);
    return CheckedRow(QImage(QString::fromStdString(png)), 6);
  }

  // The movie time shown now (read from the picture, in ms; -1 when it cannot
  // be read) and whether the strip shows white text.
  struct Seen {
    int ms = -1;
    bool text = false;
  };
  Seen Look(const std::string& name) {
    Seen s;
    const QImage shot = Shot(name);
    if (shot.isNull()) return s;
    const int stripBottom = shot.height() - kStatusRows;
    int white = 0;
    for (int y = stripBottom - kStripRows + 2; y < stripBottom - 2; ++y)
      for (int x = 2; x < shot.width() - 2; ++x) {
        const QRgb p = shot.pixel(x, y);
        white += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
      }
    s.text = white > 20;
    const int bottom = stripBottom - kStripRows - kSplitterRows;
    const int x = shot.width() - 1;
    int top = bottom;
    while (top > 0 && qGray(shot.pixel(x, top - 1)) < 30) --top;
    if (bottom - top < 20) return s;
    const int frame = quorvex_test::ReadFrameCode(
        shot.copy(quorvex_test::FittedRect(QSize(320, 240), QRect(0, top, shot.width(), bottom - top))));
    if (frame < 0) return s;
    // The code starts again after 1023: the shots come in play order.
    while (frame + lap_ * kCodeFrames < lastFrame_ - kCodeFrames / 2) ++lap_;
    lastFrame_ = frame + lap_ * kCodeFrames;
    s.ms = lastFrame_ * 1000 / kRate;
    return s;
  }

  int lap_ = 0, lastFrame_ = 0;
};

TEST_F(AutoSyncEndToEnd, SynchronizeAutomaticallyFromTheKeysPutsEveryCueOnItsSpeech) {
  MakeMovieAndSubtitle();
  Start();
  ASSERT_EQ(CheckedRate("rates-before"), 0) << "Same As Movie";

  // Subtitle > Synchronize Automatically: four items down from the first.
  Shell("xdotool windowactivate --sync " + id_);
  Key("alt+s");
  Key("Down Down Down Down Return");
  std::string dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow("Synchronize")).empty(); }, 30s));
  std::string offset;
  ASSERT_TRUE(WaitUntil([&] { return (offset = CopiedOffset(dialog)) != "0" && !offset.empty(); }, 120s))
      << "the fitted offset shown in the dialog";
  Shot("fitted");
  Shell("import -window " + dialog + " '" + (dir_ / "fitted-dialog.png").string() + "'");
  EXPECT_NEAR(std::stoi(offset), kLateMs, 100) << offset;
  Key("Return");  // OK
  ASSERT_TRUE(WaitUntil([&] { return VisibleWindow("Synchronize").empty(); }, 30s));

  EXPECT_EQ(CheckedRate("rates-after"), 1) << "23.976 checked";

  // As the movie plays on: the strip has a cue in the middle of every line
  // seen being spoken, and none in the middle of the pauses between cues.
  const std::vector<speech_movie::Line> lines = speech_movie::SpokenLines();
  auto speaking = [&](int ms) {
    for (const auto& l : lines)
      if (ms >= l.StartMs + 200 && ms <= l.StartMs + kSpokenMs - 200) return true;
    return false;
  };
  auto pause = [&](int ms) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (ms >= lines[i].StartMs + kShownMs + 300 && ms <= lines[i + 1].StartMs - 300) return true;
    return false;
  };
  int spokenWithCue = 0, spokenWithout = 0, pauseBlack = 0, pauseWithCue = 0, shots = 0;
  WaitUntil(
      [&] {
        const Seen s = Look("playing-" + std::to_string(shots++ % 50));
        if (s.ms < 0) return false;
        if (speaking(s.ms)) (s.text ? spokenWithCue : spokenWithout)++;
        if (pause(s.ms)) (s.text ? pauseWithCue : pauseBlack)++;
        return s.ms > (kSeconds - 5) * 1000 || (spokenWithCue >= 8 && pauseBlack >= 8);
      },
      120s);
  EXPECT_GE(spokenWithCue, 3) << "shots of a line being spoken with its cue on screen";
  EXPECT_EQ(spokenWithout, 0) << "shots of a line being spoken with no cue";
  EXPECT_GE(pauseBlack, 3) << "shots of a pause with the strip black";
  EXPECT_EQ(pauseWithCue, 0) << "shots of a pause with a cue";
  std::printf("offset %s; shots: %d spoken with a cue, %d pauses black; screenshots in %s\n", offset.c_str(),
              spokenWithCue, pauseBlack, dir_.c_str());
}

}  // namespace
