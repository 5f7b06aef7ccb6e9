// subdump through the real binary: the output contract and the exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "loader.h"
#include "test_support.h"

namespace {

// Runs the subdump binary, or the copy given as binary, with args. An empty folder adds no "cd",
// so relative paths in args resolve against the test's own working folder.
ProcessResult Subdump(const std::vector<std::string>& args, const std::string& binary = SUBDUMP_PATH,
                      const std::string& folder = "") {
  return RunProgram(binary, args, folder);
}

// Two SubRip blocks with CR LF ends. The first text holds a backslash, a byte above 0x7E and a
// line break, which subdump prints as \\, \xe9 and \r\n, the escaping EscapeForDump uses.
const char kSubRip[] =
    "1\r\n00:00:01,500 --> 00:00:04,000\r\nHello\\ \xE9\r\nWorld\r\n\r\n"
    "2\r\n00:00:05,000 --> 00:00:06,000\r\nBye\r\n";

// "--at" takes a comma list, may be repeated, and also works in the "--at=value" form. The lookups
// print in argument order after all cue lines. A frame that no cue covers, such as -5, prints "at
// N " with empty text, and "+120" prints as 120.
TEST(Subdump, PrintsModeUnitCuesAndLookupsInOrder) {
  TempDir dir;
  dir.Write("film.srt", kSubRip);
  // Times in milliseconds; at 23.976 fps the first cue covers frames 36
  // (1.5 s is frame 35.964) to 96 (95.904), the second 120 to 144.
  ProcessResult run = Subdump({"--rate", "23.976", "--at", "35,36,96,97", "--at=-5", "--at", "+120", "film.srt"},
                              SUBDUMP_PATH, dir.Path());
  EXPECT_EQ(run.exitCode, 0);
  // The output is always in this order: the mode line, the timebased line, every cue in
  // milliseconds, then the lookups.
  EXPECT_EQ(run.out,
            "mode text\ntimebased 1\n"
            "cue 1500 4000 Hello\\\\ \\xe9\\r\\nWorld\n"
            "cue 5000 6000 Bye\n"
            "at 35 \nat 36 Hello\\\\ \\xe9\\r\\nWorld\nat 96 Hello\\\\ \\xe9\\r\\nWorld\nat 97 \nat -5 \n"
            "at 120 Bye\n");
}

// Every clock-timed layout prints milliseconds, and looks them up at the rate.
TEST(Subdump, ClockTimedLayoutsPrintMilliseconds) {
  TempDir dir;
  // Time-prefixed lines with a dot or a comma before the fraction. The first cue ends where the
  // next one starts (1500 to 3250), and the last cue has no end, so it prints 2147483647.
  dir.Write("line.txt", "00:00:01.5:A\r\n00:00:03,250:B\r\n");
  // Only the Dialogue line gives a cue: the Comment line and the ';' line are skipped, and [Fonts]
  // ends the events. At the default rate of 25, 40 ms is frame 1 and 120 ms is frame 3, so frames
  // 1 to 3 show S.
  dir.Write("film.ssa",
            "[Script Info]\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
            "Text\r\nComment: 0,0:00:00.00,0:00:09.00,D,,0,0,0,,note\r\n; a note\r\n"
            "Dialogue: 0,0:00:00.04,0:00:00.12,D,,0,0,0,,S\r\n\r\n[Fonts]\r\n");
  // At --rate 10, 2060 ms is frame 20.6 and 2500 ms is frame 25, so frames 21 to 25 show V, while
  // 20 and 26 show nothing.
  dir.Write("film.sub", "[INFORMATION]\r\n\r\n00:00:02.06,00:00:02.5\r\nV\r\n");
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      // At 25 fps A covers frames 38 (37.5) to 81 (81.25), B from 81 on.
      {{"--at", "37,38,80,82,100000", "line.txt"},
       "mode text\ntimebased 1\ncue 1500 3250 A\ncue 3250 2147483647 B\nat 37 \nat 38 A\nat 80 A\nat 82 B\n"
       "at 100000 B\n"},
      {{"--at", "0,1,3,4", "film.ssa"}, "mode text\ntimebased 1\ncue 40 120 S\nat 0 \nat 1 S\nat 3 S\nat 4 \n"},
      {{"--rate", "10", "--at", "20,21,25,26", "film.sub"},
       "mode text\ntimebased 1\ncue 2060 2500 V\nat 20 \nat 21 V\nat 25 V\nat 26 \n"},
  };
  // Every case runs in the same folder. The last argument is the file name, which labels a
  // failure.
  for (const auto& c : cases) {
    ProcessResult run = Subdump(c.args, SUBDUMP_PATH, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << c.args.back();
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
}

TEST(Subdump, MessagesErrorsAndBitmapSets) {
  TempDir dir;
  // The second line of bad.sub is not a {start}{end} line. The box prints as a message line, the
  // cue read before it is kept, and timebased 0 means the cue and the lookup at 1 are counted in
  // frames.
  dir.Write("bad.sub", "{1}{2}a\r\nbad\r\n");
  // A frame number too large for a 32-bit int is a conversion error. It prints as an "error" line
  // before the mode line, and the cue read before it is kept.
  dir.Write("big.sub", "{1}{2}a\r\n{99999999999}{2}\x01\r\n");
  // A .sub with a .idx beside it loads as a bitmap set, named by either file and in any letter
  // case of the extension: "mode bitmap" and no cue lines.
  dir.Write("film.idx", "# VobSub index file\r\n");
  dir.Write("film.sub", "");
  dir.Write("FILM2.IDX", "# VobSub index file\r\n");
  dir.Write("film2.Sub", "");
  dir.Write("odd.txt", "hello\r\n");
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--rate=25", "--at=1", "bad.sub"}, "message Error|Subtitle file error\nmode text\ntimebased 0\ncue 1 2 a\nat 1 a\n"},
      {{"big.sub"}, "error '99999999999' is not a valid integer value\nmode text\ntimebased 0\ncue 1 2 a\n"},
      {{"./missing dir/x.srt", "--at", "0"}, "error Cannot open file ./missing dir/x.srt\nmode text\ntimebased 0\nat 0 \n"},
      {{"film.sub"}, "mode bitmap\ntimebased 0\n"},
      {{"film.idx", "--at", ""}, "mode bitmap\ntimebased 0\n"},
      {{"FILM2.IDX"}, "mode bitmap\ntimebased 0\n"},
      {{"film2.Sub"}, "mode bitmap\ntimebased 0\n"},
      {{"--", "odd.txt"},
       "message Error|Unknown subtitle file format, Please contact to " + std::string(SupportEmail) +
           " !!!\nmode text\ntimebased 0\n"},
  };
  for (const auto& c : cases) {
    ProcessResult run = Subdump(c.args, SUBDUMP_PATH, dir.Path());
    EXPECT_EQ(run.exitCode, 0) << c.args.back();
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
}

// Each of these usage errors exits with 2 and prints nothing on standard output: no file, a rate
// that is not a finite number, a bad --at list, an unknown option, two files, or --at with no
// value.
TEST(Subdump, UsageErrorsExitWithTwo) {
  TempDir dir;
  const std::string file = dir.Write("a.srt", kSubRip);
  const std::vector<std::string> cases[] = {
      {},
      {"--rate", "25"},
      {"--rate", "abc", file},
      {"--rate", "inf", file},
      {"--rate=nan", file},
      {"--rate", "", file},
      {"--at", "1,x", file},
      {"--at", "2147483648", file},
      {"--at", "1,,2", file},
      {"--at", "1.5", file},
      {"--frames", file},
      {file, file},
      {file, "--at"},
  };
  for (const auto& args : cases) {
    // The file is a full path, so no folder is passed.
    ProcessResult run = Subdump(args);
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(run.out, "") << ::testing::PrintToString(args);
  }
}

TEST(Subdump, TemporaryCopyThatCannotBeCreatedIsAnError) {
  // A portable copy of subdump (its set.ini beside it) in a folder where
  // "tmpsub" is a folder: the UTF-16 file cannot be copied beside the
  // executable, whoever runs the test.
  TempDir dir;
  const std::string binary = dir.Path() + "/subdump";
  // The copy sits in the temporary folder, so "tmpsub" beside it can be prepared without touching
  // the real binary's folder.
  std::filesystem::copy_file(SUBDUMP_PATH, binary);
  dir.Write("set.ini", "");
  // "tmpsub" is made a folder here, so no file of that name can be created beside the executable.
  std::filesystem::create_directory(dir.Path() + "/tmpsub");
  // A little-endian UTF-16 file with its mark, which subdump must copy as "tmpsub" beside the
  // executable.
  const std::string file = dir.Write("u.srt", Utf16LeWithMark(u"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n"));
  ProcessResult run = Subdump({file}, binary);
  EXPECT_EQ(run.exitCode, 0);
  // The error names the blocked path, and the run ends with no cues and still exits with 0.
  EXPECT_EQ(run.out, "error Cannot create file " + dir.Path() + "/tmpsub\nmode text\ntimebased 0\n");
}

}  // namespace
