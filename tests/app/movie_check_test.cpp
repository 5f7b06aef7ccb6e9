// The movie named on the command line is refused, with its reason, when it
// is missing, a folder, no regular file, unreadable or no movie; the
// playback library is asked only about a readable regular file.
#include "movie_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MovieCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_movie_check_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Some Film (2019)");
    std::ofstream(dir_ / "Some Film (2019)" / "Some Film.mkv") << "a movie to the probe";
    std::ofstream(dir_ / "notes.txt") << "a text";
    ::mkfifo((dir_ / "left.fifo").c_str(), 0644);
    fs::create_symlink("/dev/null", dir_ / "device.avi");
    fs::create_symlink(dir_ / "Some Film (2019)" / "Some Film.mkv", dir_ / "link.mkv");
    fs::create_symlink(dir_ / "gone.avi", dir_ / "dangling.avi");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The probe says "movie" only for names ending in .mkv, and notes what it was asked.
  std::string Problem(const std::string& relative) {
    return MovieFileProblem((dir_ / relative).string(), [this](const std::string& path) {
      asked_.push_back(path);
      return path.size() > 4 && path.compare(path.size() - 4, 4, ".mkv") == 0;
    });
  }

  fs::path dir_;
  std::vector<std::string> asked_;
};

TEST_F(MovieCheck, EachNameGetsItsReason) {
  const struct {
    const char* name;
    const char* problem;
  } cases[] = {
      {"Some Film (2019)/Some Film.mkv", ""},
      {"link.mkv", ""},
      {"Some Film (2019)/Some Flim.mkv", "No such file"},
      {"notes.txt/Film.mkv", "No such file"},
      {"dangling.avi", "No such file"},
      {"Some Film (2019)", "Is a folder"},
      {"left.fifo", "Not a regular file"},
      {"device.avi", "Not a regular file"},
      {"notes.txt", "Not a movie libmpv can play"},
  };
  for (const auto& c : cases) EXPECT_EQ(Problem(c.name), c.problem) << c.name;
  // Only the three readable regular files reached the probe.
  EXPECT_EQ(asked_.size(), 3u);
}

TEST_F(MovieCheck, AnUnreadableFileIsRefusedBeforeTheProbe) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const fs::path locked = dir_ / "locked.mkv";
  std::ofstream(locked) << "x";
  fs::permissions(locked, fs::perms::none);
  EXPECT_EQ(Problem("locked.mkv"), "Permission denied");
  EXPECT_TRUE(asked_.empty());
}

TEST(MovieProblemText, NamesTheFileAsWrittenAndTheReason) {
  EXPECT_EQ(MovieProblemText("Some Flim.mkv", "No such file"), "Cannot play \"Some Flim.mkv\": No such file");
}

}  // namespace
