// The one fixture of the window tests: the program's windows made through
// ProgramWindows, linked with the scripted library doubles; answering dialogs
// from inside their modal loops; set.ini beside the test executable removed
// before and after each test; a fresh folder for the test's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "image_surface.h"
#include "library_doubles.h"
#include "main_window.h"
#include "overlay_window.h"
#include "program_windows.h"
#include "startup_rules.h"
#include "subtitle_label.h"
#include "synchronize_dialog.h"
#include "wait_for.h"
#include "when_shown.h"
#include "window_manager_support.h"

namespace window_test {

using window_support::PendingPolls;
using window_support::RunFor;
using window_support::WaitFor;
using window_support::WhenShown;

// What a message box showed, and whom it belonged to.
struct SeenBox {
  bool shown = false;
  QString text, caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* activeModal = nullptr;  // the application's modal widget while it was shown
};

// Records the next message box and closes it with OK.
inline std::shared_ptr<SeenBox> AnswerNextMessageBox() {
  auto seen = std::make_shared<SeenBox>();
  WhenShown<QMessageBox>([seen](QMessageBox* box) {
    seen->shown = true;
    seen->text = box->text();
    seen->caption = box->windowTitle();
    seen->icon = box->icon();
    seen->parent = box->parentWidget();
    seen->modality = box->windowModality();
    seen->activeModal = QApplication::activeModalWidget();
    box->button(QMessageBox::Ok)->click();
  });
  return seen;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doubles::Reset();
    std::filesystem::remove_all(SettingsPath());
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_window_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  void TearDown() override {
    for (QPointer<QTimer>& poll : PendingPolls()) {
      if (poll && poll->isActive()) ADD_FAILURE() << "a window the test waited for never showed";
      delete poll.data();
    }
    PendingPolls().clear();
    CloseWindows();
    std::filesystem::remove_all(SettingsPath());
    std::filesystem::remove_all(dir_);
  }

  // The windows in the program's order.
  void CreateWindows(bool showMain = true) {
    windows_.emplace();
    window = windows_->Main();
    overlay = windows_->Overlay();
    synchronize = windows_->Synchronize();
    if (showMain) {
      window->show();
      ASSERT_TRUE(Settled()) << "the main window never showed";
    }
  }

  void CloseWindows() {
    windows_.reset();
    window = nullptr;
    overlay = nullptr;
    synchronize = nullptr;
  }

  // Starts a movie the way a drop of the file does.
  void StartMovie(int32_t width, int32_t height, int32_t frames = 250) {
    doubles::Script().videoWidth = width;
    doubles::Script().videoHeight = height;
    doubles::Script().duration = frames;
    const std::string movie = Path("movie.avi");
    WriteFile(movie, "movie");
    window->DropFileTarget1Drop({QString::fromStdString(movie)});
    // Running, its commands enabled by the idle handler, the window fitted.
    ASSERT_TRUE(WaitFor([this] { return window->tmMovie->isActive() && window->NN3->isEnabled(); }) && Settled());
  }

  // The main window is shown, and the X server has it where and as large as
  // Qt has it: the window manager has taken the last size asked for.
  bool Settled() {
    return WaitFor([this] {
      return window->windowHandle() && window->windowHandle()->isExposed() && OnServerAsInQt(window);
    });
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  TfmMain* window = nullptr;
  TfmSub* overlay = nullptr;
  TfmSynchronize* synchronize = nullptr;
  std::optional<ProgramWindows> windows_;

 private:
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

// The windows made and shown before the test starts, what start-up asked of
// the libraries forgotten; starting a movie, ticking and reading what the
// strip and the overlay show.
class PlaybackWindow : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    CreateWindows();
    doubles::Reset();  // forget what start-up called
  }

  // Writes a file in the test's folder and returns its path.
  std::string WriteFile(const std::string& name, const std::string& content = "x") {
    const std::string path = Path(name);
    window_test::WriteFile(path, content);
    return path;
  }
  std::string PathOf(const std::string& name) const { return Path(name); }

  // Starts a movie as a drop of one file does.
  void Start(const std::string& movie, int32_t frames = 150, int32_t milliFps = 25000) {
    doubles::Script().duration = frames;
    doubles::Script().frameRateMilli = milliFps;
    if (doubles::Script().videoWidth == 0) doubles::Script().videoWidth = 320;
    if (doubles::Script().videoHeight == 0) doubles::Script().videoHeight = 240;
    window->DropFileTarget1Drop({QString::fromStdString(movie)});
  }

  // One position tick with the movie library at frame.
  void Tick(int32_t frame) {
    doubles::Script().position = frame;
    window->tmMovieTimer();
  }
  QString Strip() const { return window->lbSubtitle()->caption(); }
  QString Overlay() const { return overlay->lbSub()->caption(); }
  bool ShowsText() const {
    return !window->lbSubtitle()->isHidden() && window->imSubtitle()->isHidden() && !overlay->lbSub()->isHidden() &&
           overlay->imSub()->isHidden();
  }
  bool ShowsPictures() const {
    return window->lbSubtitle()->isHidden() && !window->imSubtitle()->isHidden() && overlay->lbSub()->isHidden() &&
           !overlay->imSub()->isHidden();
  }
};

}  // namespace window_test
