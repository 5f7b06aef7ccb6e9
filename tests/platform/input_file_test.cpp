// The one way the program opens a file to read: what it opens, what it
// refuses at once, and that refusing never waits.
#include "input_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "errors.h"

namespace {

namespace fs = std::filesystem;

class OpeningRules : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_input_file_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Readable by any user, so that a child running as another user sees
    // the files themselves.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  std::string Regular(const std::string& name, const std::string& bytes) const {
    std::ofstream(At(name), std::ios::binary) << bytes;
    return At(name);
  }
  std::string Link(const std::string& name, const std::string& target) const {
    fs::create_symlink(target, At(name));
    return At(name);
  }

  fs::path dir_;
};

// Opens path both ways and reads it whole; the text read, or "refused".
std::string Outcome(const std::string& path) {
  const InputFile quiet(path, std::nothrow);
  const std::optional<std::string> whole = TryReadWholeFile(path);
  EXPECT_EQ(quiet.IsOpen(), whole.has_value()) << path;
  EXPECT_EQ(IsRegularFile(path), whole.has_value()) << path;
  try {
    InputFile file(path);
    EXPECT_EQ(file.Size(), whole ? whole->size() : 0u) << path;
    EXPECT_EQ(file.ReadRest(), whole.value_or("")) << path;
    return ReadWholeFile(path);
  } catch (const FileOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + path);
    EXPECT_FALSE(whole.has_value()) << path;
    return "refused";
  }
}

TEST_F(OpeningRules, OnlyRegularFilesAreOpenedAndEverythingElseIsRefusedAtOnce) {
  const std::string text = Regular("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
  const std::string empty = Regular("empty.srt", "");
  ASSERT_EQ(::mkfifo(At("pipe.srt").c_str(), 0644), 0);
  fs::create_directory(At("folder.srt"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = At("socket.srt");
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  const struct {
    std::string path;
    std::string outcome;
  } cases[] = {
      {text, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"},
      {empty, ""},
      {At("pipe.srt"), "refused"},  // no writer: opening it to read would wait for ever
      {"/dev/zero", "refused"},     // a device never ends
      {"/dev/null", "refused"},
      {At("folder.srt"), "refused"},
      {socketPath, "refused"},
      {At("missing.srt"), "refused"},
      {Link("link-to-file.srt", text), "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"},
      {Link("link-to-pipe.srt", At("pipe.srt")), "refused"},
      {Link("link-to-zero.srt", "/dev/zero"), "refused"},
      {Link("link-to-folder.srt", At("folder.srt")), "refused"},
      {Link("link-to-socket.srt", socketPath), "refused"},
      {Link("dangling.srt", At("missing.srt")), "refused"},
      {"", "refused"},
  };
  for (const auto& c : cases) EXPECT_EQ(Outcome(c.path), c.outcome) << c.path;
  ::close(sock);
}

// Whether a process of another user can open the file; root reads any file,
// so the question is asked in a child that gives up root first.
bool OpensAsAnotherUser(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(InputFile(path, std::nothrow).IsOpen() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not leave root";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(OpeningRules, AFileTheUserMayNotReadIsRefused) {
  const std::string locked = Regular("locked.srt", "secret");
  const std::string open = Regular("open.srt", "text");
  ::chmod(locked.c_str(), 0);
  ::chmod(open.c_str(), 0644);
  EXPECT_TRUE(OpensAsAnotherUser(open));
  EXPECT_FALSE(OpensAsAnotherUser(locked));
  EXPECT_FALSE(OpensAsAnotherUser(Link("link-to-locked.srt", locked)));
}

TEST_F(OpeningRules, ReadsContinueWhereTheLastStoppedAndReadAtLeavesThemAlone) {
  const std::string path = Regular("data", "0123456789");
  InputFile file(path);
  char two[2];
  ASSERT_EQ(file.Read(two, 2), 2u);
  EXPECT_EQ(std::string(two, 2), "01");
  char at[4];
  EXPECT_EQ(file.ReadAt(6, at, 4), 4u);
  EXPECT_EQ(std::string(at, 4), "6789");
  EXPECT_EQ(file.ReadAt(8, at, 4), 2u);
  EXPECT_EQ(file.ReadAt(100, at, 4), 0u);
  EXPECT_EQ(file.ReadRest(), "23456789");
  EXPECT_EQ(file.Read(two, 2), 0u);
  // A file of several read chunks is read whole.
  const std::string big(3 << 20, 'x');
  EXPECT_EQ(ReadWholeFile(Regular("big", big)), big);
}

}  // namespace
