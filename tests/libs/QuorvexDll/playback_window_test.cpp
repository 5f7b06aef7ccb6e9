// QuorvexDll in a real window under an X server with a window manager (run
// under scripts/with-display.sh): the right frame is on screen at checked
// positions, full screen and back keep the picture, and the end is reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "libraries.h"
#include "movie_maker.h"
#include "test_app.h"
#include "window_messages.h"

using namespace quorvex_test;

namespace {

constexpr int kFrames = 250;  // 10 s at 25 fps

QImage Grab(const QRect& area) {
  return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// Reads the frame number shown in `area` of the screen, waiting for the
// picture to settle on `expected` (the GL window draws asynchronously).
int CodeOnScreen(const QRect& area, int expected) {
  int code = -1;
  WaitFor(
      [&] {
        code = ReadFrameCode(Grab(area));
        return code == expected;
      },
      3000);
  return code;
}

class WindowPlayback : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new QTemporaryDir;
    QString error;
    moviePath = MakeMovie(dir->path(), {"ten.avi", "mpeg4", "libmp3lame", "25", kFrames, 320, 240}, &error);
    ASSERT_FALSE(moviePath.isEmpty()) << error.toStdString();
  }
  static void TearDownTestSuite() { delete dir; }

  void SetUp() override {
    main = std::make_unique<TfmMain>();
    main->setGeometry(100, 100, 400, 300);
    auto* layout = new QVBoxLayout(main.get());
    layout->setContentsMargins(40, 30, 40, 30);
    panel = new QWidget;
    panel->setFixedSize(320, 240);
    layout->addWidget(panel);
    main->show();
    ASSERT_TRUE(WaitFor([&] { return main->windowHandle() && main->windowHandle()->isExposed(); }, 3000));
    Pump(300);
    router = std::make_unique<GraphNotifyRouter>(panel);
  }
  void TearDown() override {
    StopMovie();
    router.reset();
  }
  QRect PanelOnScreen() const { return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()); }

  static QTemporaryDir* dir;
  static QString moviePath;
  std::unique_ptr<TfmMain> main;
  QWidget* panel = nullptr;
  std::unique_ptr<GraphNotifyRouter> router;
};

QTemporaryDir* WindowPlayback::dir = nullptr;
QString WindowPlayback::moviePath;

TEST_F(WindowPlayback, ShowsTheRightFramesGoesFullScreenAndBackAndReportsTheEnd) {
  const QByteArray path = moviePath.toLocal8Bit();
  PlayFile(path.constData(), panel);
  ASSERT_EQ(Rate(), 25000);
  ASSERT_GE(Dur(), kFrames);

  // It plays: the position moves and the picture follows it.
  ASSERT_TRUE(WaitFor([] { return Pos() >= 12; }, 5000));
  for (int i = 0; i < 5; ++i) {
    // While it plays, GetPos is within a frame of the picture on screen.
    const int32_t before = Pos();
    const int code = ReadFrameCode(Grab(PanelOnScreen()));
    const int32_t after = Pos();
    EXPECT_GE(code, before - 1);
    EXPECT_LE(code, after + 1);
    Pump(97);
  }
  PauseMovie();
  Pump(200);
  const int32_t pausedAt = Pos();
  EXPECT_EQ(CodeOnScreen(PanelOnScreen(), pausedAt), pausedAt) << "GetPos is the frame on screen";

  for (int32_t frame : {40, 123, 201, 7}) {
    SetPos(frame);
    EXPECT_EQ(CodeOnScreen(PanelOnScreen(), frame), frame) << "after SetPos(" << frame << ")";
    EXPECT_EQ(Pos(), frame);
  }
  QImage inPanel = Grab(PanelOnScreen());
  inPanel.save(dir->filePath("panel.png"));

  // Full screen, as the program does it: the picture covers the primary
  // screen (aspect kept) and the main window is hidden meanwhile.
  SetFullScreen(1);
  main->hide();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect picture = FittedRect(QSize(320, 240), screen);
  EXPECT_EQ(CodeOnScreen(picture, 7), 7) << "paused frame shown full screen";
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->isVisible()) window->close();  // a close request from the window manager is refused
  SetPos(150);
  EXPECT_EQ(CodeOnScreen(picture, 150), 150) << "seeking while full screen";
  Grab(screen).save(dir->filePath("full.png"));
  PauseMovie();  // playback goes on while full screen
  EXPECT_TRUE(WaitFor([] { return Pos() >= 160; }, 5000));
  PauseMovie();
  Pump(100);
  const int32_t fullAt = Pos();
  EXPECT_EQ(CodeOnScreen(picture, fullAt), fullAt);

  // Back into the panel (the program shows its window after the call): the
  // picture is there again.
  SetFullScreen(0);
  main->show();
  EXPECT_EQ(CodeOnScreen(PanelOnScreen(), fullAt), fullAt) << "picture back in the panel";
  SetPos(90);
  EXPECT_EQ(CodeOnScreen(PanelOnScreen(), 90), 90);

  // A bigger panel: the picture is fitted to it.
  panel->setFixedSize(480, 240);
  Pump(100);
  SizeChange();
  SetPos(91);
  const QRect wide = FittedRect(QSize(320, 240), PanelOnScreen());
  EXPECT_EQ(CodeOnScreen(wide, 91), 91) << "fitted to the new panel size";

  // The end, reached full screen: WM_STOPPLAYBACK reaches the main window and
  // the picture has left the screen it covered.
  SetPos(kFrames - 20);
  SetFullScreen(1);
  PauseMovie();
  EXPECT_TRUE(WaitFor([&] { return !main->messages.empty(); }, 5000));
  EXPECT_EQ(main->messages, std::vector<uint32_t>{WM_STOPPLAYBACK});
  for (QWindow* window : QGuiApplication::topLevelWindows())
    EXPECT_FALSE(window->isVisible() && (window->windowStates() & Qt::WindowFullScreen)) << "left full screen";
  if (qEnvironmentVariableIsSet("QV_KEEP_SHOTS")) {
    for (const char* name : {"panel.png", "full.png"})
      QFile::copy(dir->filePath(name), qEnvironmentVariable("QV_KEEP_SHOTS") + "/" + name);
  }
}

TEST_F(WindowPlayback, SetPosShowsThatFrameInEveryKindOfMovie) {
  const MovieRecipe recipes[] = {
      {"m1.mpg", "mpeg1video", "mp2", "25", 100},
      {"m2.mpg", "mpeg2video", "mp2", "30000/1001", 120},
      {"m2_23.mpg", "mpeg2video", "mp2", "24000/1001", 96},
      {"a23.avi", "mpeg4", "pcm_s16le", "24000/1001", 96},
      // Sound that starts before the picture (the AAC encoder's lead-in):
      // positions count from the first picture, not the container's start.
      {"k25.mkv", "mpeg4", "aac", "25", 100},
      {"k23.mkv", "mpeg4", "aac", "24000/1001", 96},
  };
  for (const MovieRecipe& recipe : recipes) {
    QString error;
    const QByteArray path = MakeMovie(dir->path(), recipe, &error).toLocal8Bit();
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    PlayFile(path.constData(), panel);
    PauseMovie();
    // An MPEG file's length is its estimated duration times the rate, which
    // may fall a frame or two short of what was encoded: the last frame is
    // the last one on the library's scale.
    const int32_t last = Dur() - 1;
    EXPECT_GE(last, recipe.frames - 3);
    for (int32_t frame : {recipe.frames / 2, 5, last, 31}) {
      SetPos(frame);
      EXPECT_EQ(CodeOnScreen(PanelOnScreen(), frame), frame) << recipe.fileName.toStdString();
      EXPECT_EQ(Pos(), frame) << recipe.fileName.toStdString();
    }
  }
}

TEST_F(WindowPlayback, AMovieOpensInANewPanelAfterTheOldOneIsGone) {
  const QByteArray path = moviePath.toLocal8Bit();
  PlayFile(path.constData(), panel);
  ASSERT_TRUE(WaitFor([] { return Pos() >= 5; }, 5000));
  router.reset();
  main.reset();  // the panel goes while the movie plays
  Pump(200);

  SetUp();
  PlayFile(path.constData(), panel);
  ASSERT_EQ(Rate(), 25000);
  PauseMovie();
  SetPos(66);
  EXPECT_EQ(CodeOnScreen(PanelOnScreen(), 66), 66);
}

}  // namespace
