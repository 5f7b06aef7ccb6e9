// The real main window with its overlay and synchronisation dialog, linked
// with the scripted library doubles, and a way to act on a dialog once its
// modal loop runs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "library_doubles.h"
#include "main_window.h"
#include "overlay_window.h"
#include "program_windows.h"
#include "synchronize_dialog.h"
#include "wait_for.h"
#include "when_shown.h"

namespace testing_window {

using window_support::RunFor;
using window_support::WaitFor;
using window_support::WhenShown;

class PlaybackWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    doubles::Reset();
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_playback_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    windows_.emplace();
    window = windows_->Main();
    window->show();
    ASSERT_TRUE(WaitFor([this] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    doubles::Reset();  // forget what start-up called
  }

  void TearDown() override {
    windows_.reset();
    window = nullptr;
    std::filesystem::remove_all(dir_);
  }

  // Writes a file in the test's folder and returns its path.
  std::string WriteFile(const std::string& name, const std::string& content = "x") {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Starts a movie as a drop of one file does.
  void Start(const std::string& movie, int32_t frames = 150, int32_t milliFps = 25000) {
    doubles::Script().duration = frames;
    doubles::Script().frameRateMilli = milliFps;
    if (doubles::Script().videoWidth == 0) doubles::Script().videoWidth = 320;
    if (doubles::Script().videoHeight == 0) doubles::Script().videoHeight = 240;
    window->DropFileTarget1Drop({QString::fromStdString(movie)});
  }

  TfmMain* window = nullptr;

 private:
  std::optional<ProgramWindows> windows_;
  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

}  // namespace testing_window
