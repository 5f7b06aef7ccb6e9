// Names the program makes up are found whatever the case of A-Z on disk.
#include "file_match.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder name holds the pid and the test name, and it is wiped before use so leftovers of an
// earlier run cannot match. "My Films" checks that paths with spaces work.
class FileMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_file_match_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "My Films");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Make creates a one-byte regular file and returns its full path. At only builds the path.
  std::string Make(const std::string& relative) {
    std::ofstream(dir_ / relative) << "x";
    return (dir_ / relative).string();
  }
  std::string At(const std::string& relative) { return (dir_ / relative).string(); }
  std::filesystem::path dir_;
};

// With two case variants and no exact match, the test expects Film.SRT. Once the exact name
// Film.srt exists, it wins.
TEST_F(FileMatch, ExactNameWinsThenTheFirstCaseFoldedName) {
  Make("My Films/Film.SRT");
  Make("My Films/film.Srt");
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/Film.srt")), At("My Films/Film.SRT"));
  Make("My Films/Film.srt");
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/Film.srt")), At("My Films/Film.srt"));
}

// A folder with a matching name, a non-ASCII letter that differs only in case, a missing folder, a
// path ending in "/" and an empty path all give "".
TEST_F(FileMatch, FoldersOtherLettersAndMissingNamesAreNotFound) {
  std::filesystem::create_directory(dir_ / "My Films/FILM.IDX");
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/film.idx")), "");
  Make("My Films/\xC3\x89T\xC3\x89.srt");  // only A-Z fold; É does not
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/\xC3\xA9t\xC3\xA9.srt")), "");
  EXPECT_EQ(FindFileIgnoringCase(At("No Such Folder/a.srt")), "");
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/")), "");
  EXPECT_EQ(FindFileIgnoringCase(""), "");
}

// A pipe left by a tool or a link to a device is no subtitle file: the search
// passes over it, also when its name is the exact one.
TEST_F(FileMatch, PipesDevicesAndLinksToThemAreNotFound) {
  // The exact name is taken by a FIFO, and the other names are a link to /dev/zero and a link to
  // that FIFO; all three are rejected. A regular FILM.SRT is then found past the FIFO, and a link
  // to a regular file is accepted and returned under the link's own name.
  ASSERT_EQ(::mkfifo(At("My Films/Film.srt").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", At("My Films/Film.ssa"));
  std::filesystem::create_symlink(At("My Films/Film.srt"), At("My Films/Film.idx"));
  for (const char* name : {"My Films/Film.srt", "My Films/Film.ssa", "My Films/Film.idx"}) {
    EXPECT_EQ(FindFileIgnoringCase(At(name)), "") << name;
  }
  Make("My Films/FILM.SRT");
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/Film.srt")), At("My Films/FILM.SRT"));
  std::filesystem::create_symlink(At("My Films/FILM.SRT"), At("My Films/film.SSA"));
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/Film.ssa")), At("My Films/film.SSA"));
}

// Only the name's letters fold. A folder written in a different case is not found.
TEST_F(FileMatch, OnlyTheFileNameFoldsNotTheFolder) {
  Make("My Films/a.sub");
  EXPECT_EQ(FindFileIgnoringCase(At("my films/A.SUB")), "");
  EXPECT_EQ(FindFileIgnoringCase(At("My Films/A.SUB")), At("My Films/a.sub"));
}

}  // namespace
