// The main window handled as a user handles it, under the window manager:
// border drags with the pointer, full screen and back with real key presses,
// message boxes over a window kept on top, the synchronisation dialog placed
// by its real frame.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "wait_for.h"
#include "window_fixture.h"
#include "window_manager_support.h"
#include "window_message.h"
#include "window_messages.h"
#include "window_stacking.h"

using namespace window_test;
using window_support::WaitFor;

namespace {

class WindowManagerTest : public MainWindowTest {
 protected:
  // A 512 x 384 movie started in a shown window with room around it.
  void StartFittedMovie() {
    CreateWindows();
    window->move(150, 100);
    StartMovie(512, 384);
    ASSERT_TRUE(WaitFor([this] {
      return window->ClientSize() == QSize(512, 384 + 123) && ServerFrame(window).isValid() && Settled();
    })) << "the window never showed the movie at its size";
  }

  // The picture height follows the client width (halves to even), the X
  // window has the size Qt lays the controls out for, and the controls fill
  // the window down to the status bar.
  bool FollowsTheRule() const {
    const QSize client = window->ClientSize();
    const int picture = static_cast<int>(std::nearbyint(384.0 * client.width() / 512.0));
    return client.height() - window->ExtraHeight() == picture && ServerGeometry(window) == window->geometry() &&
           LayoutFits();
  }

  bool LayoutFits() const {
    const QRect status = window->sbMain->geometry();
    return window->ClientArea->geometry().bottom() == window->height() - 1 &&
           status.bottom() == window->ClientArea->height() - 1 && status.width() == window->ClientArea->width();
  }
};

// ---------------------------------------------------------------- border drags

TEST_F(WindowManagerTest, RightBorderDragMakesThePictureFollowTheWidth) {
  StartFittedMovie();
  // 514 wide: a picture of 385.5 rows, 386 after rounding to even; then 554.
  for (int dx : {2, 40}) {
    const QRect before = ServerGeometry(window);
    const QRect frame = ServerFrame(window);
    const QPoint grab(frame.right(), frame.center().y());
    ASSERT_TRUE(Drag(grab, grab + QPoint(dx, 0), [&] { return ServerGeometry(window).width() == before.width() + dx; }))
        << "the window manager did not take the drag";
    EXPECT_TRUE(WaitFor([&] { return window->width() == before.width() + dx && FollowsTheRule(); }))
        << dx << ": " << window->ClientSize().width() << "x" << window->ClientSize().height() << " extra "
        << window->ExtraHeight() << ", X window " << ServerGeometry(window).width() << "x"
        << ServerGeometry(window).height();
    EXPECT_EQ(ServerGeometry(window).topLeft(), before.topLeft());
  }
}

TEST_F(WindowManagerTest, BottomBorderDragKeepsTheHeightAndTopBorderDragMovesTheWindow) {
  StartFittedMovie();
  const QRect start = ServerGeometry(window);
  // The bottom edge follows the pointer while the button is held, and goes
  // back once it is let go.
  QRect frame = ServerFrame(window);
  QPoint grab(frame.center().x(), frame.bottom() - 1);
  ASSERT_TRUE(Drag(grab, grab + QPoint(0, 40), [&] { return ServerGeometry(window).height() == start.height() + 40; }));
  EXPECT_TRUE(WaitFor([&] { return ServerGeometry(window) == start && FollowsTheRule(); }))
      << "height " << ServerGeometry(window).height() << " instead of " << start.height();
  // The top edge dragged up 30 pixels: the whole window is 30 pixels higher.
  frame = ServerFrame(window);
  grab = QPoint(frame.center().x(), frame.top());
  ASSERT_TRUE(Drag(grab, grab - QPoint(0, 30), [&] { return ServerGeometry(window).top() == start.top() - 30; }));
  EXPECT_TRUE(WaitFor([&] { return ServerGeometry(window) == start.translated(0, -30) && FollowsTheRule(); }))
      << "X window at " << ServerGeometry(window).top() << " height " << ServerGeometry(window).height();
}

TEST_F(WindowManagerTest, WithNoMovieStartedTheBorderMovesFreely) {
  StartFittedMovie();
  window->Stop1->trigger();
  const QRect start = ServerGeometry(window);
  QRect frame = ServerFrame(window);
  QPoint grab(frame.center().x(), frame.bottom() - 1);
  ASSERT_TRUE(Drag(grab, grab + QPoint(0, 40), [&] { return ServerGeometry(window).height() == start.height() + 40; }));
  // A second drag, of the right border, is taken after the first is over:
  // by then the height would have gone back if it were to.
  frame = ServerFrame(window);
  grab = QPoint(frame.right(), frame.center().y());
  ASSERT_TRUE(Drag(grab, grab + QPoint(30, 0), [&] { return ServerGeometry(window).width() == start.width() + 30; }));
  EXPECT_TRUE(WaitFor([&] {
    return window->size() == start.size() + QSize(30, 40) && ServerGeometry(window) == window->geometry() &&
           LayoutFits();
  }));
}

// ---------------------------------------------------------------- always on top

// Stands for the movie library's full-screen picture, which has the keyboard
// in full screen: Escape pressed there reaches the main window as the keyboard
// hook library delivers it.
class FullScreenPicture : public QWidget {
 public:
  explicit FullScreenPicture(QWidget* mainWindow) : mainWindow_(mainWindow) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && mainWindow_) PostWindowMessage(mainWindow_, WM_KEYNOTIFY, VK_ESCAPE_CODE);
  }

 private:
  QPointer<QWidget> mainWindow_;
};

TEST_F(WindowManagerTest, AlwaysOnTopHoldsAcrossFullScreenAndBack) {
  CreateWindows();
  StartMovie(640, 272);
  ASSERT_TRUE(WaitFor([this] { return IsKeptAbove(window); }));
  FullScreenPicture picture(window);
  struct Way {
    const char* name;
    std::function<void()> back;
  } ways[] = {
      {"Escape",
       [&] {
         picture.showFullScreen();
         ASSERT_TRUE(Activate(&picture));
         Xdotool({"key", "Escape"});
       }},
      // The end of the movie while it plays full screen.
      {"end of the movie", [&] { PostWindowMessage(window, WM_STOPPLAYBACK); }},
  };
  for (const Way& way : ways) {
    window->Play1->trigger();
    ASSERT_TRUE(Activate(window)) << way.name;
    Xdotool({"key", "F4"});
    ASSERT_TRUE(WaitFor([this] { return window->FullScreen() && !window->isVisible(); })) << way.name;
    way.back();
    ASSERT_TRUE(WaitFor([this] { return window->isVisible() && ServerFrame(window).isValid(); })) << way.name;
    picture.hide();
    EXPECT_TRUE(WaitFor([this] { return IsKeptAbove(window); }))
        << way.name << ": _NET_WM_STATE lost the keep-above state";
    EXPECT_TRUE(window->OnTop());
    EXPECT_TRUE(window->AlwaysonTop1->isChecked());
    // The end of the movie leaves the full-screen state set; the overlay's
    // message ends it.
    window->WMLeaveFullScreen();
  }
}

// ---------------------------------------------------------------- message boxes

TEST_F(WindowManagerTest, EveryMessageBoxShowsAboveTheMainWindowKeptOnTop) {
  CreateWindows();
  ASSERT_TRUE(WaitFor([this] { return IsKeptAbove(window) && StackingIndex(window) >= 0; }));
  struct Case {
    const char* box;
    std::function<void()> open;
  } cases[] = {
      {"the error box",
       [this] {
         // A runtime error of a command: the subtitle file to read is gone.
         window->Subtitles().SubtitleFile = Path("missing.srt");
         window->ChangeSubtitleLanguage1->setEnabled(true);
         window->ChangeSubtitleLanguage1->trigger();
       }},
      {"a box owned by the main window",
       [this] { window->ShowMessage({"Can not get the frame rate of the movie", "error", MessageIcon::Error, true}); }},
      {"a box with no owner", [this] { window->ShowMessage({"text", "Error", MessageIcon::Information, false}); }},
  };
  for (const Case& c : cases) {
    bool above = false;
    int boxAt = -1, mainAt = -1;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      above = WaitFor([&] {
        boxAt = StackingIndex(box);
        mainAt = StackingIndex(window);
        return boxAt > mainAt && mainAt >= 0;
      });
      box->button(QMessageBox::Ok)->click();
    });
    c.open();
    EXPECT_TRUE(above) << c.box << " at " << boxAt << ", the main window at " << mainAt;
  }
}

// ---------------------------------------------------------------- synchronisation dialog

TEST_F(WindowManagerTest, SynchronizeOpensCentredOnTheMainWindowsFrame) {
  CreateWindows();
  window->move(100, 80);
  ASSERT_TRUE(WaitFor([this] { return ServerFrame(window).isValid() && Settled(); }));
  for (const char* time : {"first", "second"}) {
    QRect dialogFrame, formFrame;
    bool centred = false;
    WhenShown<TfmSynchronize>([&](TfmSynchronize* d) {
      centred = WaitFor([&] {
        dialogFrame = ServerFrame(d);
        formFrame = ServerFrame(window);
        const QPoint centre(formFrame.left() + (formFrame.width() - dialogFrame.width()) / 2,
                            formFrame.top() + (formFrame.height() - dialogFrame.height()) / 2);
        return dialogFrame.isValid() && dialogFrame.topLeft() == centre;
      });
      d->BitBtn1->click();
    });
    window->AdjustSubtitle1Click();
    EXPECT_TRUE(centred) << time << " opening: frame at " << dialogFrame.x() << "," << dialogFrame.y() << " "
                         << dialogFrame.width() << "x" << dialogFrame.height() << " over " << formFrame.x() << ","
                         << formFrame.y() << " " << formFrame.width() << "x" << formFrame.height();
  }
}

}  // namespace
