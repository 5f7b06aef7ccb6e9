// The real main window under the display with the scripted library doubles:
// start-up and closing: the windows made in their order, the settings file
// and a stale instance ended (ui/startup.cpp, ui/program_windows.cpp).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>

#include "ini_profile.h"
#include "instance_window.h"
#include "process_check.h"
#include "subtitle_label.h"
#include "window_class.h"
#include "window_fixture.h"
#include "window_stacking.h"

using namespace window_test;

namespace {

// The primary screen's full size; the overlay counts as parked when its top-left corner sits at
// this point, just off the bottom-right edge.
QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

// No settings file is written first, so this is the first-start default: kept above other windows.
// Closing writes both sections, and [Setting] must come before [LastProcessHandle].
TEST_F(MainWindowTest, FirstStartIsOnTopAndCloseWritesBothKeys) {
  CreateWindows();
  EXPECT_TRUE(window->OnTop());
  EXPECT_TRUE(window->AlwaysonTop1->isChecked());
  EXPECT_TRUE(IsKeptAbove(window));
  window->close();
  const std::string ini = ReadFile(SettingsPath());
  EXPECT_EQ(FindProfileValue(ini, "Setting", "OnTop"), "1");
  EXPECT_EQ(FindProfileValue(ini, "LastProcessHandle", "Handle"), std::to_string(getpid()));
  EXPECT_LT(ini.find("[Setting]"), ini.find("[LastProcessHandle]")) << ini;
}

TEST_F(MainWindowTest, OnTopValueIsReadAsAnInteger) {
  // Each case pairs the raw OnTop text with the state expected. Only "0" and "0x0" turn it off,
  // while "7", "yes" and an empty value all leave the window on top.
  struct Case {
    const char* value;
    bool onTop;
  } cases[] = {{"0", false}, {"1", true}, {"7", true}, {"yes", true}, {"", true}, {"0x0", false}};
  // Each case writes a fresh file and closes the windows at the end, so the next CreateWindows
  // reads the new value.
  for (const Case& c : cases) {
    WriteFile(SettingsPath(), std::string("[Setting]\nOnTop=") + c.value + "\n");
    CreateWindows();
    EXPECT_EQ(window->OnTop(), c.onTop) << c.value;
    EXPECT_EQ(window->AlwaysonTop1->isChecked(), c.onTop) << c.value;
    EXPECT_EQ(IsKeptAbove(window), c.onTop) << c.value;
    CloseWindows();
  }
}

// The file starts with a comment and another section, and these must survive the save at close as
// the unchanged start of the file.
TEST_F(MainWindowTest, AlwaysOnTopTogglesAndOnlyTheStateAtCloseIsSaved) {
  WriteFile(SettingsPath(), "; kept\n[Other]\nx=1\n[Setting]\nOnTop=0\n");
  CreateWindows();
  EXPECT_FALSE(IsKeptAbove(window));
  window->AlwaysonTop1->trigger();
  EXPECT_TRUE(window->OnTop());
  EXPECT_TRUE(window->AlwaysonTop1->isChecked());
  // The keep-above flag is polled rather than read once, so the check waits for it to change.
  EXPECT_TRUE(WaitFor([this] { return IsKeptAbove(window); }));
  EXPECT_NE(ReadFile(SettingsPath()).find("OnTop=0"), std::string::npos) << "not written before close";
  window->AlwaysonTop1->trigger();
  EXPECT_FALSE(window->OnTop());
  EXPECT_FALSE(window->AlwaysonTop1->isChecked());
  EXPECT_TRUE(WaitFor([this] { return !IsKeptAbove(window); }));
  window->Exit1->trigger();  // "&Exit" closes as the close button does
  EXPECT_FALSE(window->isVisible());
  const std::string ini = ReadFile(SettingsPath());
  // The state at close was off again, so the original text, OnTop=0 included, is still the file's
  // prefix.
  EXPECT_EQ(ini.rfind("; kept\n[Other]\nx=1\n[Setting]\nOnTop=0\n", 0), 0u) << ini;
  EXPECT_NE(ini.find("Handle=" + std::to_string(getpid())), std::string::npos) << ini;
}

TEST_F(MainWindowTest, UnwritableSettingsShowTheErrorBoxAndTheWindowStillCloses) {
  CreateWindows();
  // A directory at the settings path makes the write at close fail.
  std::filesystem::create_directory(SettingsPath());  // a folder where the file should be
  auto seen = AnswerNextMessageBox();
  window->close();
  EXPECT_TRUE(seen->shown);
  EXPECT_EQ(seen->text.toStdString(), "Unable to write to " + SettingsPath() + ".");
  EXPECT_EQ(seen->caption, "Quorvex");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_FALSE(window->isVisible());
  // The close still frees the hook, exactly once.
  EXPECT_EQ(doubles::CallCount("FreeHook"), 1);
}

// A second instance's main window on screen, run by the child process below.
TEST(StaleInstanceHelper, ShowMainWindowAndWait) {
  // In a normal run this test is skipped. StartOtherInstance sets the variable when it starts this
  // program as a child.
  if (!qEnvironmentVariableIsSet("QV_STALE_INSTANCE_HELPER")) GTEST_SKIP() << "runs only as a child process";
  QWidget w;
  w.setWindowTitle("Quorvex");
  SetWindowClass(&w, kMainWindowClass);
  w.show();
  // Runs until the test that started this process ends it.
  QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

// Runs a second process that shows a main-window-class window, so start-up's check of the stored
// process id can be tried against a real other process.
class StaleInstanceTest : public MainWindowTest {
 protected:
  // Starts this test program as a child that shows a "TfmMain" "Quorvex" window.
  void StartOtherInstance() {
    child_.setProgram(QCoreApplication::applicationFilePath());
    // The child is this same test program, filtered down to the helper test.
    child_.setArguments({"--gtest_filter=StaleInstanceHelper.*"});
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_STALE_INSTANCE_HELPER", "1");
    child_.setProcessEnvironment(env);
    child_.start();
    ASSERT_TRUE(child_.waitForStarted());
    // The result of the wait is ignored; the lookup and ASSERT_NE below fail if no window
    // appeared.
    WaitFor([] { return FindOtherInstanceWindow(kMainWindowClass, kMainWindowTitle) != 0; });
    const uint32_t other = FindOtherInstanceWindow(kMainWindowClass, kMainWindowTitle);
    ASSERT_NE(other, 0u);
    // Both checks must hold before a stored id can count as stale: the window found belongs to the
    // child, and the child runs this executable.
    ASSERT_EQ(WindowProcessId(other), static_cast<pid_t>(child_.processId()));
    ASSERT_TRUE(ProcessRunsOurExecutable(static_cast<pid_t>(child_.processId())));
  }
  bool OtherInstanceEnded() {
    // Gives the child up to one second to exit before reporting its state.
    if (child_.state() != QProcess::NotRunning) child_.waitForFinished(1000);
    return child_.state() == QProcess::NotRunning;
  }
  void TearDown() override {
    // Kills a child still running, so a failed test leaves no helper window behind for the next
    // one.
    if (child_.state() != QProcess::NotRunning) {
      child_.kill();
      child_.waitForFinished();
    }
    MainWindowTest::TearDown();
  }
  QProcess child_;
};

TEST_F(StaleInstanceTest, EndedWhenTheStoredIdOwnsTheWindow) {
  StartOtherInstance();
  // The stored id is the child's own id, so start-up must end it.
  WriteFile(SettingsPath(), "[LastProcessHandle]\nHandle=" + std::to_string(child_.processId()) + "\n");
  CreateWindows();
  EXPECT_TRUE(OtherInstanceEnded());
}

TEST_F(StaleInstanceTest, LeftAloneWhenTheStoredIdIsMissingOrAnother) {
  StartOtherInstance();
  for (const std::string& stored :
       std::vector<std::string>{"-1", "x", std::to_string(child_.processId() + 1), std::to_string(getpid())}) {
    WriteFile(SettingsPath(), "[LastProcessHandle]\nHandle=" + stored + "\n");
    CreateWindows();
    EXPECT_EQ(child_.state(), QProcess::Running) << stored;
    CloseWindows();
  }
  EXPECT_FALSE(OtherInstanceEnded());
}

TEST_F(MainWindowTest, StartUpParksTheOverlayWhenTheMainWindowShows) {
  // FormCreate runs before the overlay exists; the overlay starts at its
  // designed place and the first showing of the main window parks it.
  int made = 0;
  // The callback runs once per window as it is made: first the main window, then the visible
  // overlay at its designed rectangle, then the hidden synchronise dialog.
  windows_.emplace([&made](QWidget* w) {
    switch (made++) {
      case 0:
        EXPECT_NE(dynamic_cast<TfmMain*>(w), nullptr);
        break;
      case 1: {
        auto* sub = dynamic_cast<TfmSub*>(w);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isVisible());
        EXPECT_EQ(sub->geometry(), QRect(263, 261, 1016, 173));
        EXPECT_EQ(sub->lbSub()->caption(), "lbSub");
        break;
      }
      default:
        ASSERT_NE(dynamic_cast<TfmSynchronize*>(w), nullptr);
        EXPECT_FALSE(w->isVisible());
    }
  });
  EXPECT_EQ(made, 3);
  window = windows_->Main();
  overlay = windows_->Overlay();
  window->show();
  EXPECT_TRUE(WaitFor([this] { return overlay->pos() == QPoint(ScreenSize().width(), ScreenSize().height()); }));
  EXPECT_EQ(doubles::CallCount("SetHook"), 1);
  // The frame offsets hold only the menu bar's height; the frame adds no width.
  EXPECT_EQ(window->FrameDX(), 0);
  EXPECT_EQ(window->FrameDY(), window->MainMenu1->height());
}

}  // namespace
