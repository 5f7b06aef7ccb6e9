// Where set.ini and tmpsub go: beside an executable run from its build
// folder or holding its set.ini, else in the user's configuration and cache
// folders; and the private folders made for them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data_paths.h"
#include "exe_path.h"

namespace {

namespace fs = std::filesystem;

// facts is the input to the pure path functions. The expected folders end in "/".
struct Case {
  const char* what;
  DataPathFacts facts;
  std::string settings;
  std::string temporary;
};

// A folder beside the executable is chosen only when that folder is writable and it is either a
// build folder or holds set.ini; otherwise the XDG folders are used. XDG variables count only when
// absolute, and "quorvex/" is appended to them. Without them, .config and .cache under home are
// used, and home's trailing slash is not doubled.
TEST(DataPaths, TableOfChoices) {
  const Case cases[] = {
      {"run from its build folder: both beside it",
       {"/home/ann/quorvex/build/bin/", true, "/cfg", "/cache", "/home/ann", true, false},
       "/home/ann/quorvex/build/bin/", "/home/ann/quorvex/build/bin/"},
      {"a portable copy holding its set.ini: both beside it",
       {"/home/ann/Apps/quorvex/", true, "", "", "/home/ann", false, true},
       "/home/ann/Apps/quorvex/", "/home/ann/Apps/quorvex/"},
      {"installed into a folder the user may write (~/.local): the XDG folders",
       {"/home/ann/.local/bin/", true, "", "", "/home/ann", false, false},
       "/home/ann/.config/quorvex/", "/home/ann/.cache/quorvex/"},
      {"a build folder the user may not write: the XDG folders",
       {"/srv/build/bin/", false, "", "", "/home/ann", true, true},
       "/home/ann/.config/quorvex/", "/home/ann/.cache/quorvex/"},
      {"installed, no XDG variables: the defaults under home",
       {"/usr/bin/", false, "", "", "/home/ann"},
       "/home/ann/.config/quorvex/", "/home/ann/.cache/quorvex/"},
      {"installed, XDG variables set",
       {"/usr/bin/", false, "/x/Config Home", "/y/cache/", "/home/ann"},
       "/x/Config Home/quorvex/", "/y/cache/quorvex/"},
      {"relative XDG variables are ignored",
       {"/usr/bin/", false, "rel/config", "./cache", "/home/ann"},
       "/home/ann/.config/quorvex/", "/home/ann/.cache/quorvex/"},
      {"a home with a trailing slash",
       {"/opt/q/bin/", false, "", "", "/home/ann/"},
       "/home/ann/.config/quorvex/", "/home/ann/.cache/quorvex/"},
  };
  // SCOPED_TRACE adds the case description to any failure inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingsFolderFor(c.facts), c.settings);
    EXPECT_EQ(TemporaryCopyFolderFor(c.facts), c.temporary);
  }
}

// Each test works in a scratch folder named after the process id and removed in TearDown.
class PrivateFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qv_data_paths_" + std::to_string(getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Keeps the permission bits including setuid, setgid and sticky. A path that cannot be stat'ed
  // gives 0.
  static unsigned Mode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }

  fs::path root_;
};

// An existing parent keeps its mode 0755, while each folder that is made gets 0700. A second call
// on the existing target, written without a trailing slash, still succeeds.
TEST_F(PrivateFolders, MissingFoldersAreMadeOwnerOnlyAndExistingOnesKept) {
  fs::create_directories(root_ / "home");
  fs::permissions(root_ / "home", fs::perms(0755));
  const fs::path target = root_ / "home" / ".config" / "quorvex";
  EXPECT_TRUE(MakePrivateFolders(target.string() + "/"));
  EXPECT_EQ(Mode(root_ / "home"), 0755u);
  EXPECT_EQ(Mode(root_ / "home" / ".config"), 0700u);
  EXPECT_EQ(Mode(target), 0700u);
  EXPECT_TRUE(MakePrivateFolders(target.string())) << "made already";
}

// A regular file as a parent or as the target makes the call fail, and so does an empty path.
TEST_F(PrivateFolders, AFileInTheWayFails) {
  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(MakePrivateFolders((root_ / "file" / "quorvex/").string()));
  EXPECT_FALSE(MakePrivateFolders((root_ / "file").string()));
  EXPECT_FALSE(MakePrivateFolders(""));
}

// Relies on the test binary running from the folder the build wrote it to. The ASSERTs stop the
// test if the detected facts do not hold.
TEST(DataPaths, ThisProcessKeepsBothBesideItsBuildFolder) {
  // The test runs from the folder the build wrote it to.
  const DataPathFacts facts = CurrentDataPathFacts();
  ASSERT_EQ(facts.exeFolder, ExecutableFolder());
  ASSERT_TRUE(facts.exeFolderWritable);
  ASSERT_TRUE(facts.exeFolderIsBuild);
  EXPECT_EQ(SettingsFilePath(), ExecutableFolder() + "set.ini");
  EXPECT_EQ(TemporaryCopyPath(), ExecutableFolder() + "tmpsub");
}

}  // namespace
