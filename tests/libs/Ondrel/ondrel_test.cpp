// The keyboard hook library with real key presses (xdotool through the X
// server, and Qt's own key delivery into a window): Escape and Space reach the
// main window "TfmMain"/"Quorvex" as posted WM_KEYNOTIFY, once per press,
// from any window of the program, and the keys still reach their windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "libraries.h"
#include "window_message.h"
#include "window_messages.h"
#include "wait_for.h"

// Stands for the program's main window: the hook finds it by class and title.
class TfmMain : public QWidget {
  Q_OBJECT
 public:
  std::vector<intptr_t> keys;    // WParam of each WM_KEYNOTIFY, in order
  bool insideKeyDelivery = false;  // set while a key event is being delivered

 protected:
  bool event(QEvent* e) override {
    if (e->type() == WindowMessageEventType) {
      auto* message = static_cast<WindowMessageEvent*>(e);
      EXPECT_FALSE(insideKeyDelivery) << "WM_KEYNOTIFY must be posted, not sent";
      if (message->Msg == WM_KEYNOTIFY) keys.push_back(message->WParam);
      return true;
    }
    return QWidget::event(e);
  }
};

namespace {

using window_support::WaitFor;


// Lets queued events run for a while (to see that nothing more arrives).
void Settle(int ms = 300) {
  WaitFor([] { return false; }, ms);
}

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A real key press through the X server to the focused window.
void PressKey(const char* keysym) {
  QProcess xdotool;
  xdotool.start("xdotool", {"key", "--clearmodifiers", keysym});
  ASSERT_TRUE(xdotool.waitForFinished(5000));
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// The movie library's full-screen picture: a bare QWindow, no widget.
class BareWindow : public QWindow {
 public:
  std::vector<int> pressed;

 protected:
  void keyPressEvent(QKeyEvent* e) override { pressed.push_back(e->key()); }
};

class OndrelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<TfmMain>();
    main_->setWindowTitle("Quorvex");
    main_->setGeometry(100, 100, 400, 200);
    auto* layout = new QVBoxLayout(main_.get());
    edit_ = new QLineEdit(main_.get());
    layout->addWidget(edit_);
  }
  void TearDown() override {
    FreeHook();
    main_.reset();
  }
  void ShowMainFocused() {
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    edit_->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit_; }));
  }

  std::unique_ptr<TfmMain> main_;
  QLineEdit* edit_ = nullptr;
};

TEST_F(OndrelTest, RealKeysInTheMainWindowAreReportedOnceAndStillTyped) {
  if (!OnX11()) GTEST_SKIP() << "needs an X display (run under scripts/with-display.sh)";
  ASSERT_EQ(SetHook(), 1);
  ShowMainFocused();
  // Escape is ignored by the line edit and handed on to its parents; Space is
  // typed into it.
  PressKey("Escape");
  PressKey("space");
  PressKey("a");
  ASSERT_TRUE(WaitFor([&] { return main_->keys.size() >= 3; }));
  Settle();
  EXPECT_EQ(main_->keys, (std::vector<intptr_t>{VK_ESCAPE_CODE, VK_SPACE_CODE, 'A'}));
  EXPECT_EQ(edit_->text(), " a");  // nothing swallowed
}

TEST_F(OndrelTest, KeysInAFocusedBareFullScreenWindowReachTheHiddenMainWindow) {
  if (!OnX11()) GTEST_SKIP() << "needs an X display (run under scripts/with-display.sh)";
  SetHook();
  BareWindow picture;
  picture.showFullScreen();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
  picture.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&picture));
  ASSERT_FALSE(main_->isVisible());
  PressKey("Escape");
  PressKey("space");
  ASSERT_TRUE(WaitFor([&] { return main_->keys.size() >= 2; }));
  Settle();
  EXPECT_EQ(main_->keys, (std::vector<intptr_t>{VK_ESCAPE_CODE, VK_SPACE_CODE}));
  EXPECT_EQ(picture.pressed, (std::vector<int>{Qt::Key_Escape, Qt::Key_Space}));
}

TEST_F(OndrelTest, KeysInAnotherWidgetWindowAreReported) {
  if (!OnX11()) GTEST_SKIP() << "needs an X display (run under scripts/with-display.sh)";
  SetHook();
  main_->show();
  QLineEdit other;
  other.setWindowTitle("overlay");
  other.setGeometry(600, 100, 200, 40);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.setFocus();
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == &other; }));
  PressKey("space");
  ASSERT_TRUE(WaitFor([&] { return !main_->keys.empty(); }));
  Settle();
  EXPECT_EQ(main_->keys, (std::vector<intptr_t>{VK_SPACE_CODE}));
  EXPECT_EQ(other.text(), " ");
}

TEST_F(OndrelTest, QtDeliveredKeyPressesAndHeldKeys) {
  // Works on any platform: Qt's own delivery of a key press into a window.
  SetHook();
  BareWindow picture;
  picture.resize(200, 100);
  picture.show();
  QTest::keyClick(&picture, Qt::Key_Escape);
  QTest::keyClick(&picture, Qt::Key_F4);
  QTest::keyClick(&picture, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return main_->keys.size() >= 3; }));
  Settle(100);
  EXPECT_EQ(main_->keys, (std::vector<intptr_t>{27, 0x73, 27}));
  // A held key repeats: the press counts once.
  main_->keys.clear();
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  QCoreApplication::sendEvent(&picture, &repeat);
  Settle(100);
  EXPECT_TRUE(main_->keys.empty());
}

TEST_F(OndrelTest, FreeHookStopsReportsAndSetHookTwiceInstallsOnce) {
  BareWindow picture;
  picture.resize(200, 100);
  picture.show();
  SetHook();
  SetHook();
  QTest::keyClick(&picture, Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return !main_->keys.empty(); }));
  Settle(100);
  EXPECT_EQ(main_->keys, (std::vector<intptr_t>{VK_SPACE_CODE}));
  EXPECT_EQ(FreeHook(), 1);
  EXPECT_EQ(FreeHook(), 0);
  main_->keys.clear();
  QTest::keyClick(&picture, Qt::Key_Space);
  Settle(100);
  EXPECT_TRUE(main_->keys.empty());
  EXPECT_EQ(picture.pressed.size(), 2u);
}

TEST_F(OndrelTest, OnlyTheWindowWithTheRightClassAndTitleIsTold) {
  BareWindow picture;
  picture.resize(200, 100);
  picture.show();
  main_->setWindowTitle("Quorvex - other");
  QWidget plain;  // right title, wrong class
  plain.setWindowTitle("Quorvex");
  SetHook();
  QTest::keyClick(&picture, Qt::Key_Escape);
  Settle(100);
  EXPECT_TRUE(main_->keys.empty());
  main_->setWindowTitle("Quorvex");
  QTest::keyClick(&picture, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return !main_->keys.empty(); }));
}

TEST_F(OndrelTest, MessagesArePostedNotSent) {
  BareWindow picture;
  picture.resize(200, 100);
  picture.show();
  SetHook();
  main_->insideKeyDelivery = true;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(&picture, &press);  // delivered synchronously, no event loop
  main_->insideKeyDelivery = false;
  EXPECT_TRUE(main_->keys.empty());
  ASSERT_TRUE(WaitFor([&] { return !main_->keys.empty(); }));
}

}  // namespace

#include "ondrel_test.moc"
