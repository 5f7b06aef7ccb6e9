#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "errors.h"
#include "data_paths.h"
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
      {"{1}{50}Hello", SubtitleLayout::MicroDvd},
      {"{", SubtitleLayout::MicroDvd},
      {"[Script Info]", SubtitleLayout::SubStation},
      {"[script info]", SubtitleLayout::Unknown},
      {"[Script Info] x", SubtitleLayout::Unknown},
      {"[INFORMATION]", SubtitleLayout::SubViewer},
      {"[Information]", SubtitleLayout::Unknown},
      {"00:00:01:Hi", SubtitleLayout::TmPlayer},
      {"00:", SubtitleLayout::TmPlayer},
      {"0:00:01:Hi", SubtitleLayout::Unknown},
      // A SubRip timing line without an index before it.
      {"00:00:01,000 --> 00:00:02,000", SubtitleLayout::SubRip},
      {"0:00:01.000 --> 0:00:02.000", SubtitleLayout::SubRip},
      {"-->", SubtitleLayout::SubRip},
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
      {"1 \r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", "timebased 1\ncue 1000 2000 A\n"},
      {"\r\n 00:00:01,000 --> 00:00:02,000\r\nA\r\n", "timebased 1\ncue 1000 2000 A\n"},
      {"12a\r\n", kUnknown + "timebased 0\n"},
      {"[script info]\r\n", kUnknown + "timebased 0\n"},
      {"0:00:01:Hi\r\n", kUnknown + "timebased 0\n"},
      {"\x1A" "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n", kUnknown + "timebased 0\n"},
      {"\xEF\xBB\xBF" "hello\n", kUnknown + "timebased 0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadAndDump(c.content), c.dump) << EscapeForDump(c.content);
}

// Every layout reads the same with CR LF, LF or a UTF-8 mark; where the
// first break is CR, a later lone LF stays in its line as before.
TEST(DetectFormat, LineEndsAndMarkInEveryLayout) {
  const struct {
    std::string crlf;
    std::string dump;
  } layouts[] = {
      {"{1}{50}Hello|World\r\n{60}{70}B\r\n", "timebased 0\ncue 1 50 Hello\\r\\nWorld\ncue 60 70 B\n"},
      {"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\nB\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nC\r\n",
       "timebased 1\ncue 1000 2000 A\\r\\nB\ncue 3000 4000 C\n"},
      {"00:00:01.250 --> 00:00:02.500\r\nA\r\n\r\n00:00:03,000 --> 00:00:04,000\r\n\r\n",
       "timebased 1\ncue 1250 2500 A\ncue 3000 4000 \n"},
      {"[Script Info]\r\nTitle: t\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, "
       "MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,A\\NB\r\n"
       "Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,x\r\n; note\r\n\r\n[Fonts]\r\n",
       "timebased 1\ncue 1000 2000 A\\r\\nB\n"},
      {"[INFORMATION]\r\n[TITLE]t\r\n[END INFORMATION]\r\n\r\n00:00:01.00,00:00:02.00\r\nA[br]B\r\n\r\n",
       "timebased 1\ncue 1000 2000 A\\r\\nB\n"},
      {"00:00:01:A|B\r\n00:00:03:C\r\n", "timebased 1\ncue 1000 3000 A\\r\\nB\ncue 3000 2147483647 C\n"},
  };
  auto withLf = [](std::string text) {
    for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
    return text;
  };
  for (const auto& l : layouts) {
    const std::string lf = withLf(l.crlf);
    for (const std::string& content : {l.crlf, lf, "\xEF\xBB\xBF" + l.crlf, "\xEF\xBB\xBF" + lf,
                                       // CR LF after a first lone LF: the CRs go with their LFs.
                                       lf.substr(0, lf.find('\n') + 1) + l.crlf.substr(l.crlf.find('\n') + 1)}) {
      EXPECT_EQ(LoadAndDump(content), l.dump) << EscapeForDump(content);
    }
  }
  // The first break is CR LF: a later lone LF does not end a line.
  EXPECT_EQ(LoadAndDump("00:00:01:A\r\n00:00:02:B\n00:00:03:C\r\n"),
            "timebased 1\ncue 1000 2000 A\ncue 2000 2147483647 B\\n00:00:03:C\n");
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

// A missing file, and anything that is no regular file, is refused at once
// with the same error: a FIFO (opening it would wait for a writer), a link
// to a device that never ends, a folder.
TEST(LoadSubtitle, OpenFailureEndsTheLoadAndChangesNothingElse) {
  TempDir dir;
  SubtitleState state;
  state.MovieFrameRate = 23.976;
  RecordingHost host;
  const std::string good = dir.Write("a.txt", "00:00:01:A\r\n");
  LoadSubtitle(state, host, good);
  const std::string fifo = dir.Path() + "/pipe.srt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.Path() + "/zero.srt";
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string folder = dir.Path() + "/folder.sub";
  std::filesystem::create_directory(folder);
  for (const std::string& refused : {dir.Path() + "/missing.srt", fifo, zero, folder}) {
    state.FrameRate = 25;
    state.BitmapMode = true;
    try {
      LoadSubtitle(state, host, refused);
      ADD_FAILURE() << "no error for " << refused;
    } catch (const FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + refused);
    }
    EXPECT_FALSE(state.BitmapMode);
    EXPECT_TRUE(state.TimeBased);
    EXPECT_EQ(state.Cues.size(), 1u);
    EXPECT_EQ(state.SubtitleFile, good);
    EXPECT_EQ(state.FrameRate, 25);
    EXPECT_EQ(host.FrameRateResets, 1);
  }
}

// The text is read once and handed to the host before anything else of the
// load: the file's bytes, or the UTF-8 copy of a UTF-16 file.
class TextWatchingHost : public RecordingHost {
 public:
  void TextFileRead(std::string_view bytes) override {
    Texts.emplace_back(bytes);
    MessagesBefore.push_back(Messages.size());
  }
  std::vector<std::string> Texts;
  std::vector<size_t> MessagesBefore;
};

TEST(LoadSubtitle, TheHostGetsTheTextReadBeforeAnyMessage) {
  TempDir dir;
  const struct {
    std::string bytes;
    std::string text;
    size_t messages;
  } cases[] = {
      {"{1}{2}a\r\nbad\r\n", "{1}{2}a\r\nbad\r\n", 1},
      {"\x8F\x9C hello\r\n", "\x8F\x9C hello\r\n", 1},
      {Utf16LeWithMark(u"00:00:01:\u00e9\r\n"), "00:00:01:\xC3\xA9\r\n", 0},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    SubtitleState state;
    TextWatchingHost host;
    LoadSubtitle(state, host, dir.Write("f.srt", c.bytes));
    EXPECT_EQ(host.Texts, std::vector<std::string>{c.text}) << EscapeForDump(c.bytes);
    EXPECT_EQ(host.MessagesBefore, std::vector<size_t>{0}) << EscapeForDump(c.bytes);
    EXPECT_EQ(host.Messages.size(), c.messages) << EscapeForDump(c.bytes);
  }
  // A bitmap set and a file that cannot be read hand over nothing.
  dir.Write("set.idx", "id: en, index: 0\n");
  dir.Write("set.sub", "");
  SubtitleState state;
  TextWatchingHost host;
  LoadSubtitle(state, host, dir.Path() + "/set.idx");
  EXPECT_THROW(LoadSubtitle(state, host, dir.Path() + "/missing.srt"), FileOpenError);
  EXPECT_TRUE(host.Texts.empty());
}

TEST(LoadSubtitle, ReaderErrorsKeepTheCuesReadBefore) {
  EXPECT_EQ(LoadAndDump("{1}{2}a\r\n{3}{4}b\r\n{5}{99999999999}c\r\n{7}{8}d\r\n"),
            "error '99999999999' is not a valid integer value\ntimebased 0\ncue 1 2 a\ncue 3 4 b\n");
}

TEST(LoadSubtitle, BitmapSetNeedsBothCompanionFilesInAnyLetterCase) {
  const struct {
    std::string given;
    std::vector<std::string> present;
    std::string set;  // what the bitmap library is given; empty: read as text
  } cases[] = {
      {"film.sub", {"film.sub", "film.idx"}, "film"},
      {"film.idx", {"film.sub", "film.idx"}, "film"},
      {"film.ifo", {"film.ifo", "film.sub", "film.idx"}, "film"},
      {"film.ifo", {"film.sub", "film.idx"}, "film"},
      {"film.sub", {"film.sub"}, ""},
      {"film.idx", {"film.idx"}, ""},
      {"film.srt", {"film.srt", "film.idx", "film.sub"}, ""},
      {"film.v1.sub", {"film.v1.sub", "film.v1.idx"}, "film.v1"},
      // Extensions and companions in any case of A-Z.
      {"film.SUB", {"film.SUB", "film.idx"}, "film"},
      {"FILM.SUB", {"FILM.SUB", "FILM.IDX"}, "FILM"},
      {"FILM.IDX", {"FILM.SUB", "FILM.IDX"}, "FILM"},
      {"Film.Ifo", {"film.sub", "FILM.idx"}, "FILM"},
      {"Film.sub", {"Film.sub", "fILM.iDX"}, "fILM"},
      {"film.IDX", {"film.IDX", "FILM.SUB"}, "film"},
      {"FILM.SUB", {"FILM.SUB"}, ""},
      {"FILM.IDX", {"FILM.IDX", "FILM.SRT"}, ""},
      {"film.sub", {"film.sub", "film2.idx"}, ""},
      // The exact name wins over one of another case.
      {"Film.sub", {"Film.sub", "Film.idx", "FILM.IDX", "film.idx"}, "Film"},
      {"Film.sub", {"Film.sub", "film.idx", "FILM.IDX"}, "FILM"},  // first in byte order
      {"FILM.IDX", {"FILM.IDX", "film.idx", "film.sub"}, "FILM"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string folder = dir.Path() + "/My Videos/Film (2019)";
    std::filesystem::create_directories(folder);
    for (const auto& f : c.present) std::ofstream(folder + "/" + f) << "{1}{2}text\r\n";
    SubtitleState state;
    state.TimeBased = true;
    RecordingHost host;
    const std::string path = folder + "/" + c.given;
    try {
      LoadSubtitle(state, host, path);
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(state.BitmapMode, !c.set.empty()) << c.given;
    EXPECT_EQ(state.SubtitleFile, path);
    if (!c.set.empty()) {
      EXPECT_EQ(host.BitmapSets, std::vector<std::string>{folder + "/" + c.set}) << c.given;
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

// The copy made from the bytes after the mark, checked against the loader's
// own conversion, which writes over the file's bytes (mark included) and
// moves to a block of its own when the text grows.
std::string ConvertBytes(const std::string& afterMark, Utf16Order order = Utf16Order::LittleEndian) {
  TempDir dir;
  const std::string target = dir.Path() + "/out";
  const std::string converted = ConvertUnicodeFileTo(afterMark, order, target);
  EXPECT_EQ(ReadAll(target), converted);
  PageBuffer file;
  file.append(order == Utf16Order::LittleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
  file.append(afterMark.data(), afterMark.size());
  std::string name;
  const PageBuffer inPlace = ConvertUnicodeBytes(std::move(file), order, name);
  EXPECT_EQ(std::string(inPlace.data(), inPlace.size()), converted);
  EXPECT_EQ(name, TemporaryCopyPath());
  EXPECT_EQ(ReadAll(name), converted);
  return converted;
}

std::string Units(std::u16string_view text) { return Utf16LeWithMark(text).substr(2); }

// The same bytes with the two of every pair swapped: big-endian for
// little-endian; an odd last byte stays.
std::string Swapped(std::string bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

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
      // Three bytes for every two: the text outgrows the file's bytes.
      {Units(std::u16string(1500, u'\u4e2d')), [] {
         std::string s;
         for (int i = 0; i < 1500; ++i) s += "\xE4\xB8\xAD";
         return s;
       }()},
      {"x", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertBytes(c.input), c.output) << EscapeForDump(c.input);
    EXPECT_EQ(ConvertBytes(Swapped(c.input), Utf16Order::BigEndian), c.output) << EscapeForDump(c.input);
  }

  // A surrogate pair split by the 2048-byte chunk boundary: two halves, in
  // either byte order.
  std::u16string text(1023, u'a');
  text += u"\U0001F600z";
  EXPECT_EQ(ConvertBytes(Units(text)), std::string(1023, 'a') + "\xEF\xBF\xBD\xEF\xBF\xBD" "z");
  EXPECT_EQ(ConvertBytes(Swapped(Units(text)), Utf16Order::BigEndian),
            std::string(1023, 'a') + "\xEF\xBF\xBD\xEF\xBF\xBD" "z");
  // The same pair inside one chunk stays whole; so does a long file.
  std::u16string inside(1022, u'a');
  inside += u"\U0001F600";
  for (int i = 0; i < 50; ++i) inside += u"line \u00e9\r\n";
  std::string expected(1022, 'a');
  expected += "\xF0\x9F\x98\x80";
  for (int i = 0; i < 50; ++i) expected += "line \xC3\xA9\r\n";
  EXPECT_EQ(ConvertBytes(Units(inside)), expected);
  // Chunks are counted from just after the mark, all through the file: a
  // pair straddling byte 65536 splits too.
  std::u16string far(32767, u'b');
  far += u"\U0001F600";
  EXPECT_EQ(ConvertBytes(Units(far)), std::string(32767, 'b') + "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(LoadSubtitle, Utf16FileIsReadThroughTheTemporaryCopy) {
  TempDir dir;
  const std::u16string text =
      u"1\r\n00:00:01,000 --> 00:00:04,000\r\nH\u00e9llo\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\n\U0001F600\r\n";
  const std::string copy =
      "1\r\n00:00:01,000 --> 00:00:04,000\r\nH\xC3\xA9llo\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\n"
      "\xF0\x9F\x98\x80\r\n";
  const std::string dump = "timebased 1\ncue 1000 4000 H\\xc3\\xa9llo\ncue 5000 6000 \\xf0\\x9f\\x98\\x80\n";
  std::u16string lfText = text;
  for (size_t p; (p = lfText.find(u"\r\n")) != std::u16string::npos;) lfText.erase(p, 1);
  std::string lfCopy = copy;
  for (size_t p; (p = lfCopy.find("\r\n")) != std::string::npos;) lfCopy.erase(p, 1);
  const struct {
    std::string bytes;
    std::string copy;
  } cases[] = {
      {Utf16LeWithMark(text), copy},
      {Utf16BeWithMark(text), copy},
      {Utf16LeWithMark(lfText), lfCopy},
      {Utf16BeWithMark(lfText), lfCopy},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write("Film Subs.SRT", c.bytes);
    SubtitleState state;
    RecordingHost host;
    LoadSubtitle(state, host, path);
    EXPECT_EQ(DumpState(state), dump) << EscapeForDump(c.bytes.substr(0, 8));
    EXPECT_EQ(state.SubtitleFile, path);
    EXPECT_EQ(ReadAll(TemporaryCopyPath()), c.copy);
  }
}

// A link named "tmpsub" must not lead the copy into the file it points at:
// the copy replaces the link and the other file stays as it was.
TEST(LoadSubtitle, TemporaryCopyNeverWritesThroughALink) {
  TempDir dir;
  const std::string tmpsub = TemporaryCopyPath();
  const std::string victim = dir.Write("notes.txt", "keep me\n");
  std::filesystem::remove(tmpsub);
  std::filesystem::create_symlink(victim, tmpsub);
  SubtitleState state;
  RecordingHost host;
  LoadSubtitle(state, host, dir.Write("film.srt", Utf16LeWithMark(u"1\n00:00:01,000 --> 00:00:02,000\nA\n")));
  EXPECT_EQ(DumpState(state), "timebased 1\ncue 1000 2000 A\n");
  EXPECT_EQ(ReadAll(victim), "keep me\n");
  EXPECT_FALSE(std::filesystem::is_symlink(tmpsub));
  EXPECT_TRUE(std::filesystem::is_regular_file(tmpsub));
  EXPECT_EQ(ReadAll(tmpsub), "1\n00:00:01,000 --> 00:00:02,000\nA\n");
  // A dangling link is replaced the same way, and nothing is made where it
  // pointed; no new file is left beside the copy.
  std::filesystem::remove(tmpsub);
  std::filesystem::create_symlink(dir.Path() + "/made", tmpsub);
  LoadSubtitle(state, host, dir.Write("film.srt", Utf16BeWithMark(u"1\r\n00:00:01,000 --> 00:00:03,000\r\nB\r\n")));
  EXPECT_EQ(DumpState(state), "timebased 1\ncue 1000 3000 B\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/made"));
  EXPECT_TRUE(std::filesystem::is_regular_file(tmpsub));
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(tmpsub).parent_path())) {
    EXPECT_EQ(entry.path().filename().string().rfind("tmpsub.", 0), std::string::npos) << entry.path();
  }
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
      "1\r\n00:00:01 --> 00:00:02,000\r\nx\r\n",                       // SubRip message box
      "[INFORMATION]\r\n1 x\r\nA\r\n",                                 // SubViewer message box
      "[Script Info]\r\n[Events]\r\nDialogue: 0,x,y\r\n",              // conversion error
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
