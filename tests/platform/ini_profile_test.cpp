// The settings profile: lookup rules, one-line edits that keep the rest of the
// file, integer reading, and writes that fail without losing the file.
#include "ini_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "errors.h"

namespace fs = std::filesystem;

namespace {

// Section and key names are trimmed and matched without case. Values are trimmed and lose their
// CR. The first matching key wins (7, not 8). "Empty=" gives "" while a line without '=' gives no
// value. Only the first section of a given name is searched, and keys before any section belong to
// none.
TEST(ProfileLookup, MatchesSectionAndKeyLikeTheProfileFunctions) {
  const std::string text =
      "Key=outside\n"
      "; comment\n"
      "[Other]\n"
      "OnTop=5\n"
      "[ setting ]\r\n"
      "  ONTOP  =  7  \r\n"
      "ontop=8\n"
      "Empty=\n"
      "NoEquals\n"
      "[Setting]\n"
      "Later=1\n";
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"Setting", "OnTop", "7"},       // case-insensitive, blanks and CR removed, first key wins
      {"SETTING", "ontop", "7"},
      {"Other", "OnTop", "5"},
      {"Setting", "Empty", ""},
      {"Setting", "NoEquals", std::nullopt},
      {"Setting", "Later", std::nullopt},  // a repeated section is not searched
      {"Setting", "Key", std::nullopt},    // keys before any section belong to none
      {"Missing", "OnTop", std::nullopt},
  };
  // Comparing optionals tells an empty value apart from a missing one.
  for (const Case& c : cases) {
    EXPECT_EQ(FindProfileValue(text, c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  // An editor's byte-order mark does not hide the first section.
  EXPECT_EQ(FindProfileValue("\xEF\xBB\xBF[Setting]\r\nOnTop=0\r\n", "Setting", "OnTop"), "0");
}

// One pair of matching quotes around a value is not part of it, as with the
// Windows profile functions; anything else keeps its quotes.
TEST(ProfileLookup, OnePairOfMatchingQuotesIsRemoved) {
  // Blanks outside the quotes are trimmed first. Then one pair of matching quotes at both ends is
  // removed, and only one pair.
  struct Case {
    const char* line;
    std::string expected;
  } cases[] = {
      {"OnTop=\"0\"", "0"},
      {"OnTop='0'", "0"},
      {"OnTop = \"0\" ", "0"},          // blanks around the quotes go first
      {"OnTop=\" 0 \"", " 0 "},         // blanks inside the quotes stay
      {"OnTop=\"\"", ""},
      {"OnTop=''", ""},
      {"OnTop=\"\"0\"\"", "\"0\""},    // only one pair
      {"OnTop=\"", "\""},               // a lone quote is no pair
      {"OnTop='", "'"},
      {"OnTop=\"0'", "\"0'"},           // quotes that do not match
      {"OnTop=\"0", "\"0"},
      {"OnTop=0\"", "0\""},
      {"OnTop=a\"b\"c", "a\"b\"c"},
  };
  // Each line is wrapped in a profile with a single [Setting] section.
  for (const Case& c : cases) {
    EXPECT_EQ(FindProfileValue(std::string("[Setting]\n") + c.line + "\n", "Setting", "OnTop"), c.expected)
        << c.line;
  }
}

// SetProfileValue maps text to text. A replaced line keeps the file's key spelling and line ending
// but loses its surrounding blanks. A new key goes after the section's last non-blank line, and a
// new section goes at the end. A missing final line end is added before inserting but kept when
// the last line itself is replaced. A byte-order mark is kept.
TEST(ProfileEdit, ChangesOneLineAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string before;
    std::string section, key, value;
    std::string after;
  } cases[] = {
      {"new file gets the section", "", "Setting", "OnTop", "1", "[Setting]\nOnTop=1\n"},
      {"second section after the first", "[Setting]\nOnTop=1\n", "LastProcessHandle", "Handle",
       "42", "[Setting]\nOnTop=1\n[LastProcessHandle]\nHandle=42\n"},
      {"replace keeps other lines and CRLF", "; mine\r\n[setting]\r\nX=y\r\n ontop = 0 \r\nZ=1\r\n",
       "Setting", "OnTop", "1", "; mine\r\n[setting]\r\nX=y\r\nontop=1\r\nZ=1\r\n"},
      {"add after last filled line of section", "[A]\nk=1\n\n[B]\nm=2\n", "A", "n", "3",
       "[A]\nk=1\nn=3\n\n[B]\nm=2\n"},
      {"file without final line end", "[A]\nk=1", "A", "n", "3", "[A]\nk=1\nn=3\n"},
      {"replace in last line without end", "[A]\nk=1", "A", "k", "2", "[A]\nk=2"},
      {"new section after text without end", "[A]\nk=1", "B", "n", "3", "[A]\nk=1\n[B]\nn=3\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetProfileValue(c.before, c.section, c.key, c.value), c.after) << c.name;
  }
}

// TearDown gives the owner full rights back first, because one test removes write permission from
// the folder and remove_all could not delete inside it otherwise.
class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quorvex-ini-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "set.ini").string();
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Binary mode writes "\n" exactly as given.
  void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

  fs::path dir_;
  std::string path_;
};

// A missing file reads as defaults. The first write creates it, with sections in the order they
// were written, and a later read sees the written value.
TEST_F(ProfileFile, MissingFileReadsDefaultsAndWritesSettingFirst) {
  IniProfile ini(path_);
  EXPECT_TRUE(ini.ReadBool("Setting", "OnTop", true));
  EXPECT_EQ(ini.ReadInteger("LastProcessHandle", "Handle", -1), -1);
  ini.WriteBool("Setting", "OnTop", true);
  ini.WriteInteger("LastProcessHandle", "Handle", 4321);
  EXPECT_EQ(Content(), "[Setting]\nOnTop=1\n[LastProcessHandle]\nHandle=4321\n");
  EXPECT_EQ(ini.ReadInteger("LastProcessHandle", "Handle", -1), 4321);
}

// ReadBool gives false only when the value reads as the integer 0. "0x0" and a quoted "0" count as
// 0, and so does a leading blank inside the quotes, but a trailing blank does not. Values that are
// not integers fall back to the default true. Put rewrites the file between reads of the same
// object.
TEST_F(ProfileFile, ValuesThatAreNoIntegerCountAsMissing) {
  IniProfile ini(path_);
  const std::pair<const char*, bool> cases[] = {
      {"0", false},    {"7", true},      {"-1", true},     {"abc", true}, {"", true},
      {"0x0", false},  {"\"0\"", false}, {"'0'", false},    {"\"7\"", true}, {"\"\"", true},
      {"\" 0\"", false}, {"\"0 \"", true}, {"\"0'", true}};
  for (const auto& [value, expected] : cases) {
    Put(std::string("[Setting]\nOnTop=") + value + "\n");
    EXPECT_EQ(ini.ReadBool("Setting", "OnTop", true), expected) << value;
  }
}

// A write keeps foreign lines and sections and the file's 0600 mode. The folder then holds exactly
// one entry, so no temporary file is left behind.
TEST_F(ProfileFile, WriteKeepsForeignContentAndMode) {
  Put("# user notes\n[Extra]\na=b\n[Setting]\nOnTop=0\n");
  ::chmod(path_.c_str(), 0600);
  IniProfile ini(path_);
  ini.WriteBool("Setting", "OnTop", true);
  EXPECT_EQ(Content(), "# user notes\n[Extra]\na=b\n[Setting]\nOnTop=1\n");
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Writing through a symlink keeps the link and changes the file it points to.
TEST_F(ProfileFile, WriteThroughSymlinkReplacesTheTarget) {
  Put("[Setting]\nOnTop=0\n");
  const std::string link = (dir_ / "link.ini").string();
  fs::create_symlink(path_, link);
  IniProfile(link).WriteBool("Setting", "OnTop", true);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Content(), "[Setting]\nOnTop=1\n");
}

// A FIFO or a link to a device named set.ini is no settings file: it reads
// as missing at once, and a write fails without replacing it.
TEST_F(ProfileFile, NoRegularFileReadsAsMissingAndIsNotReplaced) {
  // Reads give the default 7 for both a FIFO and a link to /dev/zero, and writes throw WriteError.
  // Afterwards both are still the same kind of node.
  const std::string fifo = (dir_ / "fifo.ini").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (dir_ / "zero.ini").string();
  fs::create_symlink("/dev/zero", zero);
  for (const std::string& path : {fifo, zero}) {
    IniProfile ini(path);
    EXPECT_EQ(ini.ReadInteger("Setting", "OnTop", 7), 7) << path;
    EXPECT_THROW(ini.WriteBool("Setting", "OnTop", true), WriteError) << path;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(zero));
}

// Skipped for root. A read-only file makes WriteBool throw with the exact message, and the content
// stays unchanged.
TEST_F(ProfileFile, FailedWriteThrowsAndLosesNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  Put("[Setting]\nOnTop=0\nkeep=me\n");
  ::chmod(path_.c_str(), 0444);
  IniProfile ini(path_);
  try {
    ini.WriteBool("Setting", "OnTop", true);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path_);
  }
  EXPECT_EQ(Content(), "[Setting]\nOnTop=0\nkeep=me\n");
}

// Compares the first line before and after the failed write, since /proc/version cannot be changed
// by the test.
TEST_F(ProfileFile, FailedWriteInReadOnlyFileSystemThrows) {
  // /proc refuses new files even to root: the write fails after reading.
  const std::string path = "/proc/version";
  std::ifstream in(path);
  std::string before;
  std::getline(in, before);
  try {
    IniProfile(path).WriteBool("Setting", "OnTop", true);
    FAIL() << "no error";
  } catch (const WriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to /proc/version");
  }
  std::ifstream again(path);
  std::string after;
  std::getline(again, after);
  EXPECT_EQ(after, before);
}

// A write into a missing folder throws and creates no file.
TEST_F(ProfileFile, WriteIntoMissingFolderThrows) {
  const std::string missing = (dir_ / "nope" / "set.ini").string();
  IniProfile ini(missing);
  EXPECT_THROW(ini.WriteBool("Setting", "OnTop", true), WriteError);
  EXPECT_FALSE(fs::exists(missing));
}

// Skipped for root. A folder without write permission makes the write throw, and the existing file
// keeps its content.
TEST_F(ProfileFile, UnwritableFolderThrowsAndKeepsFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  Put("[Setting]\nOnTop=0\n");
  fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
  IniProfile ini(path_);
  EXPECT_THROW(ini.WriteBool("Setting", "OnTop", true), WriteError);
  EXPECT_EQ(Content(), "[Setting]\nOnTop=0\n");
}

// A newline in a value, ']' in a section name and '=' in a key are refused with invalid_argument
// before any file is created.
TEST_F(ProfileFile, EntriesThatWouldBreakTheFileAreRefused) {
  IniProfile ini(path_);
  EXPECT_THROW(ini.WriteString("Setting", "OnTop", "1\n[Evil]"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Set]ting", "OnTop", "1"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Setting", "On=Top", "1"), std::invalid_argument);
  EXPECT_FALSE(fs::exists(path_));
}

}  // namespace
