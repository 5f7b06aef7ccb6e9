// The X11 window services under a real X server and window manager: window
// class, finding another instance's window and process, ending it only when
// it runs our executable under our user, keep-above, and placing a window on
// top without taking the focus. A second process is this test binary started
// with --child-window.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "instance_window.h"
#include "process_check.h"
#include "window_class.h"
#include "window_stacking.h"
#include "x11_access.h"
#include "test_main.h"
#include "wait_for.h"

namespace {

using window_support::WaitFor;


// A test has X11 only when CurrentX11 finds a connection. The fixture skips without one, so the
// helpers below can dereference it.
bool OnX11() { return CurrentX11().has_value(); }

// Reads a window-list property from the root window as 32-bit window ids. An empty vector is
// returned when the property is unset.
std::vector<uint32_t> RootWindows(const char* property) {
  const auto x11 = CurrentX11();
  return ReadProperty32(x11->connection, x11->root, InternAtom(x11->connection, property),
                        XCB_ATOM_WINDOW);
}

// Position in the window manager's stacking order, bottom first; -1 when absent.
int StackIndex(QWidget* w) {
  const auto list = RootWindows("_NET_CLIENT_LIST_STACKING");
  // The winId is cast to 32 bits because the ids in the property are 32-bit values.
  const auto it = std::find(list.begin(), list.end(), static_cast<uint32_t>(w->winId()));
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// _NET_ACTIVE_WINDOW holds one id. 0 is returned when the property is empty, and no real window
// has id 0.
uint32_t ActiveWindow() {
  const auto list = RootWindows("_NET_ACTIVE_WINDOW");
  return list.empty() ? 0 : list[0];
}

std::unique_ptr<QWidget> Window(const QString& title, const QRect& geometry) {
  auto w = std::make_unique<QWidget>();
  w->setWindowTitle(title);
  w->setGeometry(geometry);
  return w;
}

// A window counts as managed once it appears in the window manager's stacking list. A hidden
// window drops out of that list.
bool Managed(QWidget* w) { return StackIndex(w) >= 0; }

// The window is raised only after it is managed, and the helper waits until _NET_ACTIVE_WINDOW
// names it, so that stacking comparisons start from a known active window. A failed ASSERT here
// returns only from this helper.
void ActivateAndWait(QWidget* w) {
  w->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(w); }));
  w->raise();
  w->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == w->winId(); }));
}

// A second instance: this binary showing (or only creating) a TfmMain window.
class ChildInstance {
 public:
  // When a program is given, the test binary becomes its first argument. The binary then still
  // sees --child-window, the title and shown or hidden at argv[1..3].
  explicit ChildInstance(const QString& title, bool shown = true, const QString& program = {}) {
    process_.setProgram(program.isEmpty() ? QCoreApplication::applicationFilePath() : program);
    QStringList args;
    if (!program.isEmpty()) args << QCoreApplication::applicationFilePath();
    args << "--child-window" << title << (shown ? "shown" : "hidden");
    process_.setArguments(args);
    process_.start();
    // started_ is set only once the child has written "ready", which it does from a zero-delay
    // timer after its window is set up.
    started_ = process_.waitForStarted(5000) && process_.waitForReadyRead(10000) &&
               process_.readAll().contains("ready");
  }
  // A child that is still running is killed and reaped, so none outlives its test, even after a
  // failed assertion.
  ~ChildInstance() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool Started() const { return started_; }
  pid_t Pid() const { return static_cast<pid_t>(process_.processId()); }
  QProcess& Process() { return process_; }

 private:
  QProcess process_;
  bool started_ = false;
};

class X11Services : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in this fixture needs a display, while the ProcessCheck tests further down do
    // not.
    if (!OnX11()) GTEST_SKIP() << "needs an X display (run under scripts/with-display.sh)";
  }
};

TEST_F(X11Services, WindowClassIsSetOnTheNativeWindow) {
  auto w = Window("Quorvex", {50, 50, 200, 100});
  SetWindowClass(w.get(), kMainWindowClass);
  // WindowClassName reads the class part back from the native window, and xprop shows what other
  // clients see: the instance name "quorvex" before the class.
  EXPECT_EQ(WindowClassName(static_cast<uint32_t>(w->winId())), "TfmMain");
  // What other X clients read.
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(w->winId()), "WM_CLASS"});
  ASSERT_TRUE(xprop.waitForFinished(5000));
  EXPECT_EQ(xprop.readAllStandardOutput().trimmed(), "WM_CLASS(STRING) = \"quorvex\", \"TfmMain\"");
}

TEST_F(X11Services, FindsAnotherInstanceByClassAndTitleButNotOurOwn) {
  auto own = Window("Quorvex", {10, 10, 200, 100});
  SetWindowClass(own.get(), kMainWindowClass);
  own->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(own.get()); }));
  // A window of our own process, even with the same class and title, must not count as another
  // instance.
  EXPECT_EQ(FindOtherInstanceWindow("TfmMain", "Quorvex"), 0u);

  ChildInstance other("Quorvex");
  ASSERT_TRUE(other.Started());
  uint32_t found = 0;
  ASSERT_TRUE(WaitFor([&] { return (found = FindOtherInstanceWindow("TfmMain", "Quorvex")) != 0; }));
  EXPECT_EQ(WindowTitle(found), "Quorvex");
  EXPECT_EQ(WindowProcessId(found), other.Pid());
  // The title must match exactly and so must the class, so a longer title or a different class
  // finds nothing.
  EXPECT_EQ(FindOtherInstanceWindow("TfmMain", "Quorvex - x"), 0u);
  EXPECT_EQ(FindOtherInstanceWindow("TfmSub", "Quorvex"), 0u);
}

// The child creates its window but never shows it, and the search must still return that window
// and its process id.
TEST_F(X11Services, FindsAWindowThatIsNotShown) {
  ChildInstance hidden("Quorvex", false);
  ASSERT_TRUE(hidden.Started());
  uint32_t found = 0;
  ASSERT_TRUE(WaitFor([&] { return (found = FindOtherInstanceWindow("TfmMain", "Quorvex")) != 0; }));
  EXPECT_EQ(WindowProcessId(found), hidden.Pid());
}

TEST_F(X11Services, EndsAStaleInstanceOfOurOwnExecutable) {
  ChildInstance stale("Quorvex");
  ASSERT_TRUE(stale.Started());
  uint32_t found = 0;
  ASSERT_TRUE(WaitFor([&] { return (found = FindOtherInstanceWindow("TfmMain", "Quorvex")) != 0; }));
  const auto pid = WindowProcessId(found);
  ASSERT_TRUE(pid);
  EXPECT_TRUE(ProcessRunsOurExecutable(*pid));
  // The found process runs this same binary under our user, so it is ended. CrashExit confirms a
  // signal ended it rather than a normal exit.
  EXPECT_TRUE(EndProcessIfOurs(*pid));
  ASSERT_TRUE(stale.Process().waitForFinished(5000));
  EXPECT_EQ(stale.Process().exitStatus(), QProcess::CrashExit);  // killed at once
  EXPECT_TRUE(WaitFor([&] { return FindOtherInstanceWindow("TfmMain", "Quorvex") == 0; }));
}

TEST_F(X11Services, KeepAboveSetBeforeTheWindowIsMapped) {
  auto top = Window("top", {100, 100, 300, 200});
  const WId id = top->winId();
  // Keep-above is asked for before the first show. It must survive mapping and stay above a window
  // activated later.
  SetKeepAbove(top.get(), true);
  EXPECT_TRUE(IsKeptAbove(top.get()));
  top->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(top.get()); }));
  auto normal = Window("normal", {120, 120, 300, 200});
  ActivateAndWait(normal.get());
  EXPECT_TRUE(IsKeptAbove(top.get()));
  EXPECT_GT(StackIndex(top.get()), StackIndex(normal.get()));
  // The same id shows that the native window was not recreated by the change.
  EXPECT_EQ(top->winId(), id);
}

TEST_F(X11Services, KeepAboveTogglesOnAShownWindowWithoutRecreatingIt) {
  auto top = Window("top", {100, 100, 300, 200});
  top->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(top.get()); }));
  const WId id = top->winId();
  auto normal = Window("normal", {120, 120, 300, 200});
  ActivateAndWait(normal.get());

  // This time the flag is set on a window the window manager already manages, so the change must
  // reach it while mapped.
  SetKeepAbove(top.get(), true);
  ASSERT_TRUE(WaitFor([&] { return IsKeptAbove(top.get()); }));
  EXPECT_GT(StackIndex(top.get()), StackIndex(normal.get()));
  // The window manager has taken the raise once it has made the window active.
  normal->raise();
  normal->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == normal->winId(); }));
  EXPECT_GT(StackIndex(top.get()), StackIndex(normal.get()));

  SetKeepAbove(top.get(), false);
  ASSERT_TRUE(WaitFor([&] { return !IsKeptAbove(top.get()); }));
  normal->raise();
  // After the flag is cleared, an ordinary raise puts the other window above it again.
  ASSERT_TRUE(WaitFor([&] { return StackIndex(normal.get()) > StackIndex(top.get()); }));
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->winId(), id);
}

TEST_F(X11Services, KeepAboveSetWhileHiddenHoldsWhenShownAgain) {
  auto top = Window("top", {100, 100, 300, 200});
  top->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(top.get()); }));
  top->hide();
  ASSERT_TRUE(WaitFor([&] { return !Managed(top.get()); }));
  // The flag is set while the window is unmapped and has dropped out of the stacking list. It must
  // take effect when the window is shown again.
  SetKeepAbove(top.get(), true);
  top->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(top.get()); }));
  auto normal = Window("normal", {120, 120, 300, 200});
  ActivateAndWait(normal.get());
  EXPECT_TRUE(IsKeptAbove(top.get()));
  EXPECT_GT(StackIndex(top.get()), StackIndex(normal.get()));
}

TEST_F(X11Services, PlacesOnTopWithoutTakingTheFocus) {
  auto strip = Window("strip", {0, 0, 200, 60});
  strip->setWindowFlags(Qt::FramelessWindowHint);  // a borderless strip, as the overlay is
  // Showing the strip without activation keeps the focus where the test puts it.
  strip->setAttribute(Qt::WA_ShowWithoutActivating);
  strip->show();
  ASSERT_TRUE(WaitFor([&] { return Managed(strip.get()); }));
  auto active = Window("active", {0, 0, 400, 300});
  ActivateAndWait(active.get());
  // The strip starts below the active window, so a later rise can only come from
  // PlaceOnTopWithoutActivating.
  ASSERT_GT(StackIndex(active.get()), StackIndex(strip.get()));

  const QRect target(0, 700, 1280, 60);
  PlaceOnTopWithoutActivating(strip.get(), target);
  ASSERT_TRUE(WaitFor([&] { return StackIndex(strip.get()) > StackIndex(active.get()); }));
  EXPECT_TRUE(WaitFor([&] { return strip->geometry() == target; }))
      << strip->geometry().x() << "," << strip->geometry().y() << " " << strip->geometry().width()
      << "x" << strip->geometry().height();
  // Placing on top also leaves the strip marked keep-above.
  EXPECT_TRUE(IsKeptAbove(strip.get()));
  // The window manager has restacked and moved the strip: it has handled the
  // requests, and the focus is where it was.
  EXPECT_EQ(ActiveWindow(), active->winId());
  // The focus is checked both on the X side and in Qt's own record of the active window.
  EXPECT_EQ(QApplication::activeWindow(), active.get());
}

TEST(ProcessCheck, RefusesEverythingButOurOwnExecutableUnderOurUser) {
  // Our own process, pid 0, pid -1 and init are all refused, and so is ending any of them.
  EXPECT_FALSE(ProcessRunsOurExecutable(::getpid()));
  EXPECT_FALSE(ProcessRunsOurExecutable(0));
  EXPECT_FALSE(ProcessRunsOurExecutable(-1));
  EXPECT_FALSE(ProcessRunsOurExecutable(1));  // init
  EXPECT_FALSE(EndProcessIfOurs(0));
  EXPECT_FALSE(EndProcessIfOurs(-1));
  EXPECT_FALSE(EndProcessIfOurs(::getpid()));

  QProcess sleeper;
  sleeper.start("sleep", {"30"});
  ASSERT_TRUE(sleeper.waitForStarted());
  const auto pid = static_cast<pid_t>(sleeper.processId());
  EXPECT_FALSE(ProcessRunsOurExecutable(pid));
  EXPECT_FALSE(EndProcessIfOurs(pid));
  // The sleep process is a different executable, so it must still be running 300 ms after the
  // refusal.
  EXPECT_FALSE(sleeper.waitForFinished(300));  // still running
  sleeper.kill();
  sleeper.waitForFinished();
  // Once the sleep process has been reaped, its pid no longer names a process and is refused.
  EXPECT_FALSE(ProcessRunsOurExecutable(pid));  // gone
}

TEST(ProcessCheck, RefusesOurExecutableUnderAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a process as another user";
  QProcess other;
  other.setProgram("setpriv");
  // setpriv starts this binary as user and group 65534 with no extra groups, so only the user
  // differs from ours.
  other.setArguments({"--reuid=65534", "--regid=65534", "--clear-groups",
                      QCoreApplication::applicationFilePath(), "--child-sleep"});
  other.start();
  ASSERT_TRUE(other.waitForStarted());
  // Output arrives only after the child has reached --child-sleep and printed "ready", which
  // proves it really runs this binary.
  ASSERT_TRUE(other.waitForReadyRead(5000)) << "the test binary must be readable by nobody";
  const auto pid = static_cast<pid_t>(other.processId());
  EXPECT_FALSE(ProcessRunsOurExecutable(pid));
  EXPECT_FALSE(EndProcessIfOurs(pid));
  EXPECT_FALSE(other.waitForFinished(300));
  other.kill();
  other.waitForFinished();
}

// The second instance: shows (or only creates) a window of class TfmMain.
int RunChildWindow(int argc, char** argv, const QString& title, bool shown) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(title);
  w.setGeometry(600, 400, 240, 120);
  SetWindowClass(&w, kMainWindowClass);
  if (shown) w.show();
  // The child quits by itself after 30 s, even if the parent never kills it.
  QTimer::singleShot(30000, &app, &QCoreApplication::quit);  // never outlive the test
  // "ready" is printed from the event loop, so the parent reads it only after the window has been
  // created and, if asked, shown.
  QTimer::singleShot(0, [] {
    fputs("ready\n", stdout);
    fflush(stdout);
  });
  return app.exec();
}

}  // namespace

// This binary started as a child of a test: a process that sleeps, or a
// second instance's window.
std::optional<int> RunInsteadOfTests(int argc, char** argv) {
  // The sleeping child used by the other-user check prints "ready" at once, then sleeps for 30 s
  // and exits with 0.
  if (argc >= 2 && std::string(argv[1]) == "--child-sleep") {
    fputs("ready\n", stdout);
    fflush(stdout);
    ::sleep(30);
    return 0;
  }
  // The child needs the flag, a title and a mode. Any mode other than "shown" leaves the window
  // hidden.
  if (argc >= 4 && std::string(argv[1]) == "--child-window") {
    return RunChildWindow(argc, argv, QString::fromLocal8Bit(argv[2]),
                          std::string(argv[3]) == "shown");
  }
  // The tests: without a display the window tests skip; the process checks
  // still run.
  return std::nullopt;
}
