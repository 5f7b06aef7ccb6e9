// subsync through the real binary on a generated movie of spoken lines: the
// line it prints, its exit codes, and the retimed file --write leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "speech_movie.h"
#include "test_support.h"

namespace {

// One movie for every case: making it takes a few seconds.
class Subsync : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    ASSERT_TRUE(speech_movie::Make(dir_->Path(), dir_->Path() + "/speech.mkv", 80));
    ASSERT_TRUE(speech_movie::Make(dir_->Path(), dir_->Path() + "/silent.mkv", 20, false));
    // 3.5 s late and made for 23.976 fps; a file of captions only; one in step.
    dir_->Write("late.srt", speech_movie::SubRip(25, 23.976, 3500));
    dir_->Write("captions.srt", "1\r\n00:00:02,000 --> 00:00:05,000\r\n[music]\r\n");
    dir_->Write("notes.txt", "not a movie\n");
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string In(const std::string& name) { return dir_->Path() + "/" + name; }
  static std::string Read(const std::string& name) {
    std::ifstream in(In(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static inline TempDir* dir_ = nullptr;
};

TEST_F(Subsync, PrintsOneLineAndExitsWithItsCode) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string line;  // a pattern of the whole output
  } cases[] = {
      {"a fit: offset, rate, score", {"late.srt"}, 0, R"(fit 3[45]\d\d 23\.976 \d+\.\d\d\n)"},
      {"no spoken cue: refused", {"captions.srt"}, 0, "refused no spoken cue in the subtitle\n"},
      {"a movie without sound: refused", {"--", "silent.mkv", "late.srt"}, 0, "refused .+\n"},
      {"no subtitle named", {}, 2, ""},
      {"a rate that is not a number", {"--rate", "fast", "speech.mkv", "late.srt"}, 2, ""},
      {"an unknown option", {"--offset", "3", "speech.mkv", "late.srt"}, 2, ""},
      {"--write without a file", {"speech.mkv", "late.srt", "--write"}, 2, ""},
      {"a movie FFmpeg cannot read", {"notes.txt", "late.srt"}, 1, ""},
      {"a subtitle that is not there", {"speech.mkv", "missing.srt"}, 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // One argument: the subtitle for the movie with speech.
    if (args.size() == 1) args.insert(args.begin(), "speech.mkv");
    const ProcessResult run = RunProgram(SUBSYNC_PATH, args, dir_->Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_TRUE(std::regex_match(run.out, std::regex(c.line))) << c.name << ": " << run.out;
  }
}

// The file --write leaves holds every cue moved back onto its line: the
// subtitle's clock undone (3.5 s late, 23.976 read at 25) to within 100 ms.
TEST_F(Subsync, WriteLeavesTheCuesOnTheirSpeechInTheSameLayout) {
  const ProcessResult run = RunProgram(SUBSYNC_PATH, {"--write", "fitted.srt", "speech.mkv", "late.srt"}, dir_->Path());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string written = Read("fitted.srt");
  const std::regex timing(R"((\d\d):(\d\d):(\d\d),(\d\d\d) --> )");
  std::vector<long> starts;
  for (std::sregex_iterator it(written.begin(), written.end(), timing), end; it != end; ++it)
    starts.push_back(std::stol((*it)[1]) * 3600000 + std::stol((*it)[2]) * 60000 + std::stol((*it)[3]) * 1000 +
                     std::stol((*it)[4]));
  const std::vector<speech_movie::Line> lines = speech_movie::SpokenLines();
  ASSERT_EQ(starts.size(), lines.size()) << written;
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(starts[i], lines[i].StartMs, 100) << "line " << i + 1;
  EXPECT_EQ(written.rfind("1\r\n", 0), 0u) << "its CR LF line ends kept";
  EXPECT_NE(written.find(lines[0].Text), std::string::npos);

  // A refusal writes the subtitle unchanged.
  ASSERT_EQ(RunProgram(SUBSYNC_PATH, {"--write", "same.srt", "speech.mkv", "captions.srt"}, dir_->Path()).exitCode, 0);
  EXPECT_EQ(Read("same.srt"), Read("captions.srt"));
  // A place that cannot be written: exit 1.
  EXPECT_EQ(RunProgram(SUBSYNC_PATH, {"--write", "no/such/folder/out.srt", "speech.mkv", "late.srt"}, dir_->Path())
                .exitCode,
            1);
}

}  // namespace
