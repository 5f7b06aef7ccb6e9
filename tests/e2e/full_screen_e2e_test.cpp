// The real program under the display, on whatever screen it runs (the test
// is run on a 1280x1024 and on a 1920x1080 screen): in full screen the
// subtitle text is drawn for the screen's height and an idx/sub picture
// showing when full screen starts is whole and centred across the screen at
// once; maximising the window (a double-click on its title bar, the window
// manager's maximised state) gives the largest window that keeps the
// picture's proportion with the strip and status bar on the screen; a
// message box without an owner stays above the main window after a click on
// the window; the fixed-size dialogs offer no maximise. The screenshots stay
// in the test's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop_session.h"
#include "program_test.h"
#include "vobsub_writer.h"

namespace {

using desktop_session::Shell;
using desktop_session::VisibleWindow;
using desktop_session::WaitUntil;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Opaque white laid onto black: the bitmap picture's colour.
constexpr QRgb kPictureWhite = 0xFFFEFEFE;
constexpr int kPictureWidth = 560;
constexpr int kPictureHeight = 40;

// Where a window is: its client area on the screen and the window
// manager's frame around it.
struct Placement {
  QRect client;
  int left = 0, right = 0, top = 0, bottom = 0;  // frame extents
  QRect Outer() const { return client.adjusted(-left, -top, right, bottom); }
};

class FullScreenEndToEnd : public ProgramTest {
 protected:
  FullScreenEndToEnd() : ProgramTest("qv_full_screen_e2e") {}

  void SetUp() override {
    ProgramTest::SetUp();
    const QStringList size = QString::fromStdString(Shell("xdotool getdisplaygeometry")).split(' ');
    ASSERT_EQ(size.size(), 2);
    screenW_ = size[0].toInt();
    screenH_ = size[1].toInt();
    ASSERT_GT(screenW_, 0);
    std::printf("screen %dx%d\n", screenW_, screenH_);
  }

  void Start(const std::vector<std::string>& args) {
    pid_ = desktop_session::StartProgram(QUORVEX_EXE, dir_.string(), args, "/dev/null", /*quiet=*/true);
    ASSERT_GE(pid_, 0);
  }
  void StartAndWait(const std::vector<std::string>& args) {
    Start(args);
    ASSERT_TRUE(WaitUntil([&] { return !(id_ = VisibleWindow("Quorvex")).empty(); }, 30s));
  }

  void MakeMovie(const fs::path& movie, const std::string& size) {
    const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=" + size +
                             ":rate=25:duration=30 -c:v mpeg4 -q:v 5 '" + movie.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
  }

  QImage ScreenShot(const std::string& name) {
    const std::string png = (dir_ / (name + ".png")).string();
    Shell("import -window root '" + png + "'");
    return QImage(QString::fromStdString(png));
  }
  void Key(const std::string& keys) { desktop_session::PressKeys(keys); }
  void Activate(const std::string& id) { Shell("xdotool windowactivate --sync " + id); }

  // The main window is hidden and another window of its title (the
  // full-screen picture) shows.
  bool FullScreenShown() {
    return WaitUntil(
        [&] {
          const std::string ids = " " + Shell("sh -c \"xdotool search --onlyvisible --name '^Quorvex$' | tr '\\n' ' '\"") + " ";
          return ids.size() > 2 && ids.find(" " + id_ + " ") == std::string::npos;
        },
        30s);
  }

  Placement Where(const std::string& id) {
    Placement p;
    const std::string info = Shell("xwininfo -id " + id);
    auto field = [&](const std::string& name) {
      const size_t at = info.find(name);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
    };
    p.client = QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                     field("Height:"));
    const std::string extents = Shell("xprop -id " + id + " _NET_FRAME_EXTENTS");
    std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &p.left, &p.right, &p.top,
                &p.bottom);
    return p;
  }
  // The same placement in two readings in a row: the window manager is done.
  Placement Settled(const std::string& id) {
    Placement last = Where(id), now;
    WaitUntil(
        [&] {
          now = Where(id);
          const bool same = now.client == last.client && now.top == last.top;
          last = now;
          return same;
        },
        10s);
    return now;
  }
  bool AllowsMaximise(const std::string& id) {
    return Shell("xprop -id " + id + " _NET_WM_ALLOWED_ACTIONS").find("_NET_WM_ACTION_MAXIMIZE") !=
           std::string::npos;
  }

  // Answers the language dialog of an idx/sub set: its first language.
  void ChooseFirstLanguage() {
    std::string dialog;
    ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow("Select Language")).empty(); }, 30s));
    EXPECT_FALSE(AllowsMaximise(dialog)) << "a fixed-size dialog offers no maximise";
    ASSERT_TRUE(desktop_session::ChooseFirstLineOf(dialog, "Select Language"));
  }

  // Where the overlay strip begins in full screen for a movie of this size:
  // right under the picture fitted to the screen's width, at least 80 rows
  // above the bottom.
  int OverlayTop(int movieW, int movieH) const {
    const int q = screenW_ * movieH / movieW;
    return std::min((screenH_ + q) / 2, screenH_ - 80);
  }

  int screenW_ = 0, screenH_ = 0;
};

// The rows and columns of a region of a shot that hold a colour (bright
// ones, or exactly one).
QRect InkBox(const QImage& shot, const QRect& region, bool (*ink)(QRgb)) {
  QRect box;
  for (int y = region.top(); y <= region.bottom() && y < shot.height(); ++y)
    for (int x = region.left(); x <= region.right() && x < shot.width(); ++x)
      if (ink(shot.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}
bool Bright(QRgb p) { return qGray(p) > 160; }
bool PictureWhite(QRgb p) { return p == kPictureWhite; }
int Count(const QImage& shot, bool (*ink)(QRgb)) {
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += ink(shot.pixel(x, y));
  return n;
}

TEST_F(FullScreenEndToEnd, TextIsDrawnForTheScreensHeight) {
  const fs::path movie = dir_ / "Wide Film.avi";
  MakeMovie(movie, "640x272");
  std::ofstream(dir_ / "Wide Film.srt") << "1\r\n00:00:00,200 --> 00:00:29,000\r\nHHHH\r\n\r\n";
  StartAndWait({movie.string()});
  Activate(id_);
  ASSERT_TRUE(WaitUntil([&] { return Count(Shot("strip"), Bright) > 50; }, 30s)) << "the cue in the strip";

  Key("f");
  ASSERT_TRUE(FullScreenShown());
  const int top = OverlayTop(640, 272);
  // The chosen 19-pixel text is for a 480-line picture: a capital is about
  // 0.7 of the drawn size, on this screen 19 x height / 480.
  const double drawn = 19.0 * screenH_ / 480;
  QRect text;
  const QRect overlay(0, top, screenW_, screenH_ - top);
  EXPECT_TRUE(WaitUntil(
      [&] {
        text = InkBox(ScreenShot("full-screen-text"), overlay, Bright);
        return text.height() >= 0.6 * drawn;
      },
      20s))
      << "text " << text.height() << " rows high; drawn at " << drawn;
  std::printf("full-screen text: capitals %d rows high at %.1f px\n", text.height(), drawn);
  EXPECT_LE(text.height(), drawn);
  EXPECT_LT(text.bottom(), screenH_ - 1) << "the text's lowest row is on the screen";
  EXPECT_NEAR(text.center().x(), screenW_ / 2, 4) << "centred";
  Key("Escape");
}

TEST_F(FullScreenEndToEnd, BitmapPictureIsWholeAndCentredAcrossTheScreenAtOnce) {
  const fs::path movie = dir_ / "Bitmap Film.avi";
  MakeMovie(movie, "360x288");
  qv::media::VobSubRecipe recipe;
  recipe.width = 720;
  recipe.height = 576;
  recipe.palette = qv::media::TestPalette();  // entry 1 is white
  qv::media::VobSubLanguage english;
  qv::media::VobSubPicture picture;
  picture.timestampMs = 200;
  picture.stopDate = 2400;  // 2400 x 1024 / 90000 s: 27.3 s
  picture.x = 80;
  picture.y = 500;
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  picture.indices.assign(kPictureWidth * kPictureHeight, 1);
  picture.colors = {0, 1, 1, 1};
  picture.alpha = {0, 15, 15, 15};
  english.pictures.push_back(picture);
  recipe.languages.push_back(english);
  qv::media::WriteVobSubSet((dir_ / "Bitmap Film").string(), recipe);

  Start({movie.string()});
  ChooseFirstLanguage();
  id_ = VisibleWindow("Quorvex");
  ASSERT_FALSE(id_.empty());
  // The strip is narrower than the picture: it shows its middle.
  ASSERT_TRUE(WaitUntil([&] { return Count(Shot("strip"), PictureWhite) >= 300 * kPictureHeight; }, 30s));

  // The one picture stays due: in full screen it is drawn again, whole and
  // centred across the screen, with no later picture to wait for.
  Activate(id_);
  Key("f");
  ASSERT_TRUE(FullScreenShown());
  const int top = OverlayTop(360, 288);
  QRect box;
  EXPECT_TRUE(WaitUntil(
      [&] {
        // The overlay strip, which covers the screen's width from its top
        // down (the movie's test picture shows the same white above it).
        const QImage strip = ScreenShot("full-screen-picture").copy(0, top, screenW_, screenH_ - top);
        box = InkBox(strip, strip.rect(), PictureWhite);
        return box.width() == kPictureWidth && Count(strip, PictureWhite) == kPictureWidth * kPictureHeight;
      },
      20s))
      << "picture at x " << box.x() << ", " << box.width() << " x " << box.height();
  EXPECT_EQ(box.x(), (screenW_ - kPictureWidth) / 2) << "centred";
  EXPECT_EQ(box.y(), 0) << "at the overlay's top";
  Key("Escape");
}

TEST_F(FullScreenEndToEnd, MaximisingFitsTheWindowToTheScreenByTheSizeRule) {
  const fs::path movie = dir_ / "Film.avi";
  MakeMovie(movie, "320x240");
  StartAndWait({movie.string()});
  // The window shows first, then takes the movie's size.
  ASSERT_TRUE(WaitUntil([&] { return Where(id_).client.width() == 320; }, 30s));
  const Placement origin = Settled(id_);
  // Origin Size: the client is 320 wide plus the frame, the picture 240 high
  // plus the rows of everything else.
  const int otherW = origin.client.width() - 320;
  const int otherH = origin.client.height() - 240;
  ASSERT_GT(otherH, 100);

  auto fitsByTheRule = [&](const Placement& p, const std::string& how) {
    const QRect outer = p.Outer();
    EXPECT_GE(outer.top(), 0) << how;
    EXPECT_LE(outer.bottom(), screenH_ - 1) << how << ": the status bar stays on the screen";
    EXPECT_GE(outer.left(), 0) << how;
    EXPECT_LE(outer.right(), screenW_ - 1) << how;
    const double picture = 240.0 * (p.client.width() - otherW) / 320;
    EXPECT_NEAR(p.client.height() - otherH, picture, 1.0) << how << ": the picture's proportion";
    // As large as the screen allows (the size is worked out for the frame
    // of a window that is not maximised, which is a few rows taller).
    EXPECT_GT(outer.bottom() + 12, screenH_ - 1) << how << ": fills the screen's height";
  };

  // A double-click on the title bar maximises, another one restores.
  auto doubleClickTitle = [&] {
    const Placement p = Where(id_);
    Shell("xdotool mousemove " + std::to_string(p.client.x() + p.client.width() / 3) + " " +
          std::to_string(p.client.y() - p.top / 2) + " click --repeat 2 --delay 80 1");
  };
  doubleClickTitle();
  ASSERT_TRUE(WaitUntil([&] { return Where(id_).client.width() > origin.client.width(); }, 20s));
  Shot("maximised");
  fitsByTheRule(Settled(id_), "title bar");
  doubleClickTitle();
  EXPECT_TRUE(WaitUntil([&] { return Where(id_).client.size() == origin.client.size(); }, 20s)) << "restored";

  // The window manager's maximised state, as a desktop's key sends it.
  Shell("wmctrl -i -r " + id_ + " -b add,maximized_vert,maximized_horz");
  ASSERT_TRUE(WaitUntil([&] { return Where(id_).client.width() > origin.client.width(); }, 20s));
  fitsByTheRule(Settled(id_), "_NET_WM_STATE");
  Shell("wmctrl -i -r " + id_ + " -b remove,maximized_vert,maximized_horz");
  EXPECT_TRUE(WaitUntil([&] { return Where(id_).client.size() == origin.client.size(); }, 20s))
      << "restored: " << Where(id_).client.width() << "x" << Where(id_).client.height() << " "
      << Shell("xprop -id " + id_ + " _NET_WM_STATE WM_NORMAL_HINTS");
}

TEST_F(FullScreenEndToEnd, OwnerlessBoxStaysAboveAndFixedDialogsOfferNoMaximise) {
  const fs::path movie = dir_ / "Film.avi";
  MakeMovie(movie, "320x240");
  const fs::path notes = dir_ / "notes.txt";
  std::ofstream(notes) << "not a subtitle\r\n";
  StartAndWait({movie.string(), notes.string()});
  std::string box;
  ASSERT_TRUE(WaitUntil([&] { return !(box = VisibleWindow("Error")).empty(); }, 30s)) << "the box";

  // A click on the main window (its status bar) brings it forward; the box
  // stays in front of it.
  const Placement main = Settled(id_);
  Shell("xdotool mousemove " + std::to_string(main.client.x() + main.client.width() / 2) + " " +
        std::to_string(main.client.bottom() - 6) + " click 1");
  EXPECT_TRUE(WaitUntil([&] { return Shell("xdotool getactivewindow") == id_; }, 10s)) << "the window took the click";
  auto stackIndex = [&](const std::string& id) {
    const QStringList stack = QString::fromStdString(Shell("xprop -root _NET_CLIENT_LIST_STACKING"))
                                  .section('#', 1)
                                  .split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < stack.size(); ++i)
      if (stack[i].trimmed().toULongLong(nullptr, 16) == std::stoull(id)) return i;
    return -1;
  };
  Shell("import -window root '" + (dir_ / "after-click.png").string() + "'");
  ASSERT_GE(stackIndex(id_), 0);
  EXPECT_GT(stackIndex(box), stackIndex(id_)) << "the box above the main window";
  EXPECT_FALSE(VisibleWindow("Error").empty()) << "still shown";
  EXPECT_FALSE(AllowsMaximise(box));
  Activate(box);
  Key("Return");
  ASSERT_TRUE(WaitUntil([] { return VisibleWindow("Error").empty(); }, 20s));

  // About ... and Synchronize Subtitle: their dialogs have no maximise.
  const struct {
    std::string keys, title;
  } dialogs[] = {{"alt+a Down Return", "About"}, {"alt+s Down Down Down Return", "Synchronize"}};
  for (const auto& d : dialogs) {
    Activate(id_);
    Key(d.keys);
    std::string dialog;
    ASSERT_TRUE(WaitUntil([&] { return !(dialog = VisibleWindow(d.title)).empty(); }, 20s)) << d.title;
    EXPECT_FALSE(AllowsMaximise(dialog)) << d.title;
    // A double-click on its title bar leaves it as it is.
    const Placement before = Settled(dialog);
    Shell("xdotool mousemove " + std::to_string(before.client.x() + before.client.width() / 3) + " " +
          std::to_string(before.client.y() - before.top / 2) + " click --repeat 2 --delay 80 1");
    EXPECT_EQ(Settled(dialog).client, before.client) << d.title;
    Activate(dialog);
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return VisibleWindow(d.title).empty(); }, 20s)) << d.title;
  }
  std::printf("screenshots in %s\n", dir_.c_str());
}

}  // namespace
