// A subtitle read on its own thread while the movie opens ends as the same
// load on the window's thread from an empty store: the same store, the same
// message boxes in order, the same error, the character set of the bytes the
// loader read; a bitmap set is left to the window.
#include "subtitle_read_ahead_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "charset_detect.h"
#include "loader.h"

namespace {

namespace fs = std::filesystem;

// A host that records what a direct load asks of it. Messages become "Caption|Text" strings, and
// the code page comes from the bytes the loader read, so both can be compared with the read-ahead
// result.
class Recorder : public SubtitleHost {
 public:
  void ShowMessage(const MessageBoxRequest& box) override { messages.push_back(box.Caption + "|" + box.Text); }
  void LoadBitmapSet(const std::string& path) override { bitmap = path; }
  void FrameRateBackToMovie() override {}
  void TextFileRead(std::string_view bytes) override { codePage = SubtitleCodePageOf(bytes); }
  std::vector<std::string> messages;
  std::string bitmap;
  std::optional<std::string> codePage;
};

// Flattens each cue into "start end text" so two stores compare as plain vectors. For example, a
// cue from 00:00:01,000 to 00:00:02,000 reading B gives "1000 2000 B".
std::vector<std::string> CuesOf(const SubtitleState& state) {
  std::vector<std::string> cues;
  for (size_t i = 0; i < state.Cues.size(); ++i)
    cues.push_back(std::to_string(state.Cues.StartTime(i)) + " " + std::to_string(state.Cues.EndTime(i)) + " " +
                   std::string(state.Cues.Text(i)));
  return cues;
}

// Files live in a directory named after the process id, so concurrent runs do not share files. It
// is removed with its contents after each test.
class ReadAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_read_ahead_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream((dir_ / name).string(), std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(ReadAhead, EndsAsTheLoadOnTheWindowsThread) {
  // One file per outcome: plain text, Latin-1 bytes, a broken second cue, frame-based cues,
  // LF-only SSA, an unknown format, an empty file, UTF-16 with a BOM, and a file that does not
  // exist.
  const std::vector<std::string> names = {
      Write("plain.srt", "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n"
                         "<i>World</i>\r\n"),
      Write("latin.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xe9 cr\xe8me br\xfbl\xe9\x65\r\n"),
      Write("broken.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nKept\r\n\r\n2\r\nno clock --> here\r\n"),
      Write("frames.sub", "{10}{20}One|Two\r\n{30}{40}/Three\r\n"),
      Write("lf.ssa", "[Script Info]\n\n[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\n"),
      Write("unknown.txt", "what is this\r\n"),
      Write("empty.srt", ""),
      Write("utf16.srt", std::string("\xFF\xFE", 2) + std::string("1\0\r\0\n\0", 6)),
      (dir_ / "missing.srt").string(),
  };
  for (const std::string& name : names) {
    // Fresh store and host per file, so nothing from an earlier file leaks into the comparison.
    SubtitleState direct;
    Recorder host;
    std::string error;
    try {
      LoadSubtitle(direct, host, name);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // ReadSubtitle does not throw; it keeps the exception in read.error, which is rethrown here to
    // get the same text as the direct load.
    SubtitleReadResult read = ReadSubtitle(name);
    std::string readError;
    try {
      if (read.error) std::rethrow_exception(read.error);
    } catch (const std::exception& e) {
      readError = e.what();
    }
    std::vector<std::string> readMessages;
    for (const MessageBoxRequest& box : read.messages) readMessages.push_back(box.Caption + "|" + box.Text);
    EXPECT_EQ(read.name, name);
    EXPECT_FALSE(read.bitmapSet) << name;
    EXPECT_EQ(CuesOf(read.state), CuesOf(direct)) << name;
    EXPECT_EQ(read.state.TimeBased, direct.TimeBased) << name;
    EXPECT_EQ(read.state.BitmapMode, direct.BitmapMode) << name;
    // Raw lines are compared only by count.
    EXPECT_EQ(read.state.RawLines.size(), direct.RawLines.size()) << name;
    EXPECT_EQ(readMessages, host.messages) << name;
    EXPECT_EQ(readError, error) << name;
    EXPECT_EQ(read.codePage, host.codePage) << name;
    // The table holds each way a load ends.
    const std::string file = fs::path(name).filename().string();
    if (file == "broken.srt") {
      EXPECT_EQ(readMessages.size(), 1u);
    }
    if (file == "unknown.txt") {
      EXPECT_EQ(readMessages.size(), 1u);
    }
    if (file == "missing.srt") {
      EXPECT_NE(readError, "");
    }
    if (file == "latin.srt") {
      EXPECT_EQ(CuesOf(read.state).size(), 1u);
    }
    if (file == "frames.sub") {
      EXPECT_EQ(read.state.RawLines.size(), 2u);
    }
  }
}

TEST_F(ReadAhead, ABitmapSetIsLeftToTheWindow) {
  // An .idx beside the .sub with the same stem makes the .sub a bitmap set. The read then stops
  // with no cues and no code page.
  Write("film.idx", "# VobSub index file, v7\n");
  const std::string sub = Write("film.sub", std::string(2048, '\0'));
  const SubtitleReadResult read = ReadSubtitle(sub);
  EXPECT_TRUE(read.bitmapSet);
  EXPECT_FALSE(read.codePage);
  EXPECT_EQ(read.state.Cues.size(), 0u);
}

// Take hands back a read only for the name last started, and only once. A Take for another name
// drops the pending read, Start replaces any earlier read, and Drop discards it.
TEST_F(ReadAhead, OnlyTheNameStartedIsTaken) {
  const std::string a = Write("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
  const std::string b = Write("b.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n");
  SubtitleReadAhead ahead;
  EXPECT_FALSE(ahead.Take(a));  // nothing started
  ahead.Start(a);
  EXPECT_FALSE(ahead.Take(b));  // another name: the read of a is dropped
  EXPECT_FALSE(ahead.Take(a));
  ahead.Start(a);
  ahead.Start(b);  // replaces the read of a
  EXPECT_FALSE(ahead.Take(a));
  ahead.Start(b);
  const std::optional<SubtitleReadResult> read = ahead.Take(b);
  ASSERT_TRUE(read);
  EXPECT_EQ(CuesOf(read->state), std::vector<std::string>{"1000 2000 B"});
  EXPECT_FALSE(ahead.Take(b));  // taken once
  ahead.Start(a);
  ahead.Drop();
  EXPECT_FALSE(ahead.Take(a));
}

}  // namespace
