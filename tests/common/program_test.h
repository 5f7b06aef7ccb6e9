// A test of the real program under the display: a fresh folder of its own,
// the program's process (ended when the test ends, if it still runs), its
// main window's X id, and screenshots of that window kept in the folder.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "desktop_session.h"

class ProgramTest : public ::testing::Test {
 protected:
  // The folder is folderName_<process id> in the temporary folder.
  explicit ProgramTest(std::string folderName) : folderName_(std::move(folderName)) {}

  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under scripts/with-display.sh";
    dir_ = std::filesystem::temp_directory_path() / (folderName_ + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // The main window as it is now, saved as name.png in the folder.
  QImage Shot(const std::string& name) {
    const std::string png = (dir_ / (name + ".png")).string();
    desktop_session::Shell("import -window " + id_ + " '" + png + "'");
    return QImage(QString::fromStdString(png));
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  std::string id_;

 private:
  std::string folderName_;
};
