#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "errors.h"
#include "exe_path.h"
#include "file_io.h"
#include "layout.h"
#include "loader.h"
#include "test_support.h"

namespace {

const std::string kUnknown =
    "message Error|Unknown subtitle file format, Please contact to " + std::string(SupportEmail) + " !!!\n";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DetectFormat, FirstNonEmptyLineChoosesTheLayout) {
  const struct {
    std::string line;
    SubtitleLayout layout;
  } cases[] = {
      {"{1}{50}Hello", SubtitleLayout::FrameNumbered},
      {"{", SubtitleLayout::FrameNumbered},
      {"[Script Info]", SubtitleLayout::ScriptEvents},
      {"[script info]", SubtitleLayout::Unknown},
      {"[Script Info] x", SubtitleLayout::Unknown},
      {"[INFORMATION]", SubtitleLayout::SubViewer},
      {"[Information]", SubtitleLayout::Unknown},
      {"00:00:01:Hi", SubtitleLayout::LineTimed},
      {"00:", SubtitleLayout::LineTimed},
      {"0:00:01:Hi", SubtitleLayout::Unknown},
      {"1", SubtitleLayout::SubRip},
      {"0123456789", SubtitleLayout::SubRip},
      {"12a", SubtitleLayout::Unknown},
      {"1 2", SubtitleLayout::Unknown},
      {"\xEF\xBB\xBF" "1", SubtitleLayout::Unknown},
      {"", SubtitleLayout::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutOfFirstLine(c.line), c.layout) << c.line;
}

TEST(DetectFormat, FilesGoToTheirReaderOrShowTheUnknownFormatMessage) {
  const struct {
    std::string content;
    std::string dump;
  } cases[] = {
      {"", kUnknown + "timebased 0\n"},
      {" \r\n\t\r\n  ", kUnknown + "timebased 0\n"},
      {"  \r\n {1}{50}Hello \r\n\r\n", "timebased 0\ncue 1 50 Hello\n"},
      {"1 \r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", "timebased 1\ncue 1 2 A\n"},
      {"12a\r\n", kUnknown + "timebased 0\n"},
      {"[script info]\r\n", kUnknown + "timebased 0\n"},
      {"0:00:01:Hi\r\n", kUnknown + "timebased 0\n"},
      // Lone LF breaks: one single line.
      {"1\n00:00:01,000 --> 00:00:02,000\nA\n", kUnknown + "timebased 0\n"},
      {"00:00:01:A\n00:00:02:B\n", "timebased 1\ncue 1 2147483647 A\\n00:00:02:B\n"},
      {"\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", kUnknown + "timebased 0\n"},
      {"\x1A" "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", kUnknown + "timebased 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
}

TEST(LoadSubtitle, UnknownFormatKeepsCuesAndUnitButCompletesTheLoad) {
  TempDir dir;
  SubtitleState state;
  state.MovieFrameRate = 23.976;
  state.FrameRate = 25;
  RecordingHost host;
  LoadSubtitle(state, host, dir.Write("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"));
  ASSERT_EQ(state.Cues.size(), 1u);
  state.FrameRate = 25;
  const std::string unknown = dir.Write("b.txt", "hello\r\n");
  LoadSubtitle(state, host, unknown);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Caption, "Error");
  EXPECT_EQ(host.Messages[0].Icon, MessageIcon::Information);
  EXPECT_FALSE(host.Messages[0].OwnedByMainWindow);
  EXPECT_EQ(state.Cues.size(), 1u);
  EXPECT_TRUE(state.TimeBased);
  EXPECT_FALSE(state.BitmapMode);
  EXPECT_EQ(state.SubtitleFile, unknown);
  EXPECT_EQ(state.FrameRate, 23.976);
  EXPECT_EQ(host.FrameRateResets, 2);
}

TEST(LoadSubtitle, OpenFailureEndsTheLoadAndChangesNothingElse) {
  TempDir dir;
  SubtitleState state;
  state.MovieFrameRate = 23.976;
  RecordingHost host;
  const std::string good = dir.Write("a.txt", "00:00:01:A\r\n");
  LoadSubtitle(state, host, good);
  state.FrameRate = 25;
  state.BitmapMode = true;
  const std::string missing = dir.Path() + "/missing.srt";
  try {
    LoadSubtitle(state, host, missing);
    FAIL() << "no error";
  } catch (const FileOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
  }
  EXPECT_FALSE(state.BitmapMode);
  EXPECT_TRUE(state.TimeBased);
  EXPECT_EQ(state.Cues.size(), 1u);
  EXPECT_EQ(state.SubtitleFile, good);
  EXPECT_EQ(state.FrameRate, 25);
  EXPECT_EQ(host.FrameRateResets, 1);
}

TEST(LoadSubtitle, ReaderErrorsKeepTheCuesReadBefore) {
  EXPECT_EQ(LoadAndDump("{1}{2}a\r\n{3}{4}b\r\n{5}{99999999999}c\r\n{7}{8}d\r\n"),
            "error '99999999999' is not a valid integer value\ntimebased 0\ncue 1 2 a\ncue 3 4 b\n");
}

TEST(LoadSubtitle, BitmapSetNeedsBothCompanionFiles) {
  const struct {
    std::string given;
    std::vector<std::string> present;
    bool bitmap;
  } cases[] = {
      {"film.sub", {"film.sub", "film.idx"}, true},
      {"film.idx", {"film.sub", "film.idx"}, true},
      {"film.ifo", {"film.ifo", "film.sub", "film.idx"}, true},
      {"film.ifo", {"film.sub", "film.idx"}, true},
      {"film.sub", {"film.sub"}, false},
      {"film.idx", {"film.idx"}, false},
      {"film.SUB", {"film.SUB", "film.idx", "film.sub"}, false},
      {"film.srt", {"film.srt", "film.idx", "film.sub"}, false},
      {"film.v1.sub", {"film.v1.sub", "film.v1.idx"}, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const auto& f : c.present) dir.Write(f, "{1}{2}text\r\n");
    SubtitleState state;
    state.TimeBased = true;
    RecordingHost host;
    const std::string path = dir.Path() + "/" + c.given;
    try {
      LoadSubtitle(state, host, path);
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(state.BitmapMode, c.bitmap) << c.given;
    EXPECT_EQ(state.SubtitleFile, path);
    if (c.bitmap) {
      const std::string stem = path.substr(0, path.rfind('.'));
      EXPECT_EQ(host.BitmapSets, std::vector<std::string>{stem}) << c.given;
      EXPECT_TRUE(state.TimeBased) << "the bitmap branch leaves the cue list alone";
    } else {
      EXPECT_TRUE(host.BitmapSets.empty()) << c.given;
    }
  }
}

TEST(LoadSubtitle, BitmapBranchIgnoresCompanionFolders) {
  TempDir dir;
  dir.Write("film.sub", "{1}{2}text\r\n");
  std::filesystem::create_directory(dir.Path() + "/film.idx");
  SubtitleState state;
  RecordingHost host;
  LoadSubtitle(state, host, dir.Path() + "/film.sub");
  EXPECT_FALSE(state.BitmapMode);
  EXPECT_EQ(state.Cues.size(), 1u);
}

// ---- UTF-16 copy ----

std::string ConvertBytes(const std::string& afterMark) {
  TempDir dir;
  const std::string source = dir.Write("in", afterMark);
  const std::string target = dir.Path() + "/out";
  InputFile in(source);
  ConvertUnicodeFileTo(in, target);
  return ReadAll(target);
}

std::string Units(std::u16string_view text) { return Utf16LeWithMark(text).substr(2); }

TEST(ConvertUnicodeFile, ConvertsUtf16ToUtf8ChunkByChunk) {
  const struct {
    std::string input;
    std::string output;
  } cases[] = {
      {Units(u"1\r\nA"), "1\r\nA"},
      {Units(std::u16string(u"\u00e9\u20ac\u0000", 3)), std::string("\xC3\xA9\xE2\x82\xAC\0", 6)},
      {Units(u"\U0001F600"), "\xF0\x9F\x98\x80"},
      {Units(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b"},
      {Units(u"a\xDC00\xD800"), "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {Units(u"ab") + "c", "ab"},
      {"x", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertBytes(c.input), c.output) << EscapeForDump(c.input);

  // A surrogate pair split by the 2048-byte chunk boundary: two halves.
  std::u16string text(1023, u'a');
  text += u"\U0001F600z";
  EXPECT_EQ(ConvertBytes(Units(text)), std::string(1023, 'a') + "\xEF\xBF\xBD\xEF\xBF\xBD" "z");
  // The same pair inside one chunk stays whole; so does a long file.
  std::u16string inside(1022, u'a');
  inside += u"\U0001F600";
  for (int i = 0; i < 50; ++i) inside += u"line \u00e9\r\n";
  std::string expected(1022, 'a');
  expected += "\xF0\x9F\x98\x80";
  for (int i = 0; i < 50; ++i) expected += "line \xC3\xA9\r\n";
  EXPECT_EQ(ConvertBytes(Units(inside)), expected);
  // Chunks are counted from just after the mark, across the reader's own
  // larger blocks: a pair straddling byte 65536 splits too.
  std::u16string far(32767, u'b');
  far += u"\U0001F600";
  EXPECT_EQ(ConvertBytes(Units(far)), std::string(32767, 'b') + "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(LoadSubtitle, Utf16FileIsReadThroughTheTemporaryCopy) {
  TempDir dir;
  const std::string path = dir.Write(
      "film.srt", Utf16LeWithMark(u"1\r\n00:00:01,000 --> 00:00:04,000\r\nH\u00e9llo\r\n\r\n2\r\n"
                                  u"00:00:05,000 --> 00:00:06,000\r\n\U0001F600\r\n"));
  SubtitleState state;
  RecordingHost host;
  LoadSubtitle(state, host, path);
  EXPECT_EQ(DumpState(state), "timebased 1\ncue 1 4 H\\xc3\\xa9llo\ncue 5 6 \\xf0\\x9f\\x98\\x80\n");
  EXPECT_EQ(state.SubtitleFile, path);
  EXPECT_EQ(ReadAll(ExecutableFolder() + "tmpsub"),
            "1\r\n00:00:01,000 --> 00:00:04,000\r\nH\xC3\xA9llo\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\n"
            "\xF0\x9F\x98\x80\r\n");
}

TEST(LoadSubtitle, ShortFilesHaveNoMark) {
  EXPECT_EQ(LoadAndDump("\xFF"), kUnknown + "timebased 0\n");
  EXPECT_EQ(LoadAndDump("\xFF\xFE"), kUnknown + "timebased 0\n");
  EXPECT_EQ(LoadAndDump("\xFE\xFF" "1"), kUnknown + "timebased 0\n");
}

}  // namespace

namespace {

size_t OpenDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(LoadSubtitle, EveryPathClosesEveryFile) {
  const std::string cases[] = {
      "{1}{2}a\r\nbad\r\n",                                            // message box
      "{1}{2}a\r\n{2147483648}{2}x\r\n",                               // conversion error
      "1\r\n00:00:01.000 --> 00:00:02,000\r\nx\r\n",                   // SubRip message box
      "[INFORMATION]\r\n1 x\r\nA\r\n",                                 // SubViewer message box
      "[Script Info]\r\n[Events]\r\n\r\nFormat\r\n",                   // conversion error
      "00:00:01:a\r\n\r\n",                                            // conversion error
      "unknown\r\n",                                                   // unknown layout
      Utf16LeWithMark(u"00:00:01:a\r\n00:00:0x:b\r\n"),                // UTF-16, then an error
  };
  TempDir dir;
  const size_t before = OpenDescriptors();
  for (const auto& content : cases) {
    SubtitleState state;
    RecordingHost host;
    try {
      LoadSubtitle(state, host, dir.Write("f.txt", content));
    } catch (const RuntimeError&) {
    }
    try {
      LoadSubtitle(state, host, dir.Path() + "/missing");
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(OpenDescriptors(), before) << EscapeForDump(content);
  }
}

// The box of a frame-numbered or SubRip file has no owner: the user may load
// another file while it is shown. The interrupted load must not touch the
// lists that the inner load replaced.
class ReloadingHost : public RecordingHost {
 public:
  ReloadingHost(SubtitleState& state, std::string other) : state_(state), other_(std::move(other)) {}
  void ShowMessage(const MessageBoxRequest& box) override {
    RecordingHost::ShowMessage(box);
    if (other_.empty()) return;
    std::string name;
    name.swap(other_);
    LoadSubtitle(state_, *this, name);
  }

 private:
  SubtitleState& state_;
  std::string other_;
};

TEST(LoadSubtitle, LoadStartedInsideAMessageBoxIsSafe) {
  TempDir dir;
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "{" + std::to_string(i) + "}{" + std::to_string(i) + "}x\r\n";
  const std::string inner = dir.Write("inner.sub", lines + "{1000}{1001}last\r\n");
  const std::string outer = dir.Write("outer.sub", "{1}{2}a\r\nbad\r\n{3}{4}b\r\n");
  SubtitleState state;
  state.SubtitleFile = outer;
  ReloadingHost host(state, inner);
  LoadSubtitle(state, host, state.SubtitleFile);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(state.Cues.size(), 201u);
  EXPECT_EQ(state.RawLines.size(), 201u);
  EXPECT_EQ(state.SubtitleFile, outer);

  const std::string srt = dir.Write("outer.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n1:2 --> 1:3\r\n");
  ReloadingHost host2(state, inner);
  LoadSubtitle(state, host2, srt);
  EXPECT_EQ(state.Cues.size(), 201u);
  EXPECT_FALSE(state.TimeBased);
}

}  // namespace
