#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "test_support.h"
#include "text_file.h"
#include "text_ops.h"

namespace {

// Reads the file the way the readers do: test for the end, then read.
std::vector<std::string> LinesOf(const std::string& path) {
  TextFile file(path);
  std::vector<std::string> lines;
  while (!file.Eof()) lines.emplace_back(file.ReadLine());
  return lines;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextFile, FirstLineBreakDecidesHowLinesEnd) {
  const LineCase cases[] = {
      {"", {}},
      {"A", {"A"}},
      // The first break is a CR: lines end at CR, an LF right after it goes
      // with it, a lone LF stays in the line.
      {"A\r\n", {"A"}},
      {"A\r", {"A"}},
      {"\r\n", {""}},
      {"A\r\n\r\n", {"A", ""}},
      {"A\rB", {"A", "B"}},
      {"A\r\rB", {"A", "", "B"}},
      {"A\r\n\nB", {"A", "\nB"}},
      {"A\r\nB\nC\r\n", {"A", "B\nC"}},
      {"A\rB\nC", {"A", "B\nC"}},
      // The first break is a lone LF: lines end at LF, a CR right before it
      // goes with it, a lone CR stays in the line.
      {"A\nB\nC", {"A", "B", "C"}},
      {"A\n", {"A"}},
      {"\n", {""}},
      {"\n\nA", {"", "", "A"}},
      {"A\nB\r\n", {"A", "B"}},
      {"A\nB\rC\n", {"A", "B\rC"}},
      {"A\n\r", {"A", "\r"}},
      {"A\nB\r", {"A", "B\r"}},
      {"A\n\r\nB", {"A", "", "B"}},
      // Ctrl-Z ends the file in either.
      {"A\x1A" "B\r\nC", {"A"}},
      {"\x1A" "A", {}},
      {"A\r\x1A\n", {"A"}},
      {"A\r\n\x1A" "B", {"A"}},
      {"A\nB\x1A\nC", {"A", "B"}},
      {std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
      {std::string("A\0B\n", 4), {std::string("A\0B", 3)}},
  };
  TempDir dir;
  for (const auto& c : cases) EXPECT_EQ(LinesOf(dir.Write("t", c.bytes)), c.lines) << EscapeForDump(c.bytes);
}

TEST(TextFile, Utf8MarkAtTheStartIsNotPartOfTheFirstLine) {
  const LineCase cases[] = {
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF" "1\r\nA", {"1", "A"}},
      {"\xEF\xBB\xBF" "1\nA\n", {"1", "A"}},
      {"\xEF\xBB\xBF\n1", {"", "1"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "1", {"\xEF\xBB\xBF" "1"}},  // only one mark is taken off
      {"1\n\xEF\xBB\xBF" "2", {"1", "\xEF\xBB\xBF" "2"}},        // only at the very start
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF\xBB\x1A\xBF" "1", {"\xEF\xBB"}},
      {" \xEF\xBB\xBF" "1", {" \xEF\xBB\xBF" "1"}},
  };
  TempDir dir;
  for (const auto& c : cases) EXPECT_EQ(LinesOf(dir.Write("t", c.bytes)), c.lines) << EscapeForDump(c.bytes);
  TextFile file(dir.Write("t", "\xEF\xBB\xBF" "A\n"));
  EXPECT_EQ(file.ReadLine(), "A");
  EXPECT_TRUE(file.Eof());
}

TEST(TextFile, ReadingAtTheEndGivesTheEmptyLine) {
  TempDir dir;
  TextFile file(dir.Write("t", "A\r\n"));
  EXPECT_EQ(file.ReadLine(), "A");
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_TRUE(file.Eof());
}

TEST(TextFile, LinesOfAnyLengthAndBreaksAcrossReadBoundaries) {
  TempDir dir;
  // The reader fills 64 KiB at a time and doubles its buffer for longer
  // lines: put line ends, and a CR LF pair, on both sides of those sizes.
  for (size_t length : {65533u, 65534u, 65535u, 65536u, 131071u, 131072u, 300000u}) {
    std::string a(length, 'a');
    std::string b(length / 3, 'b');
    EXPECT_EQ(LinesOf(dir.Write("t", a + "\r\n" + b + "\r\nc")), (std::vector<std::string>{a, b, "c"})) << length;
    EXPECT_EQ(LinesOf(dir.Write("t", a + "\r" + b)), (std::vector<std::string>{a, b})) << length;
    EXPECT_EQ(LinesOf(dir.Write("t", a + "\n" + b + "\r\nc\n")), (std::vector<std::string>{a, b, "c"})) << length;
    EXPECT_EQ(LinesOf(dir.Write("t", a + "\r\n" + b + "\nc")), (std::vector<std::string>{a, b + "\nc"})) << length;
    // The first break decides even when it comes after the first fill.
    EXPECT_EQ(LinesOf(dir.Write("t", "\xEF\xBB\xBF" + a + "\n" + b + "\rc")),
              (std::vector<std::string>{a, b + "\rc"}))
        << length;
  }
}

TEST(TextFile, MissingFileOrFolderCannotBeOpened) {
  TempDir dir;
  for (const std::string& path : {dir.Path() + "/missing.srt", dir.Path()}) {
    try {
      TextFile file(path);
      ADD_FAILURE() << path;
    } catch (const FileOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
  }
}

TEST(TextOps, PositionsAndCopy) {
  EXPECT_EQ(Pos('}', "{1}{2}"), 3u);
  EXPECT_EQ(Pos('x', "{1}"), 0u);
  EXPECT_EQ(Pos("-->", "a --> b"), 3u);
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
  EXPECT_EQ(Copy("abcdef", -5, 2), "ab");
  EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
  EXPECT_EQ(Copy("abcdef", 7, 1), "");
  EXPECT_EQ(Copy("abcdef", 2, 0), "");
  EXPECT_EQ(Copy("abcdef", 2, -1), "");
  EXPECT_EQ(BeforeFirst("a,b,c", ','), "a");
  EXPECT_EQ(BeforeFirst("abc", ','), "");
  EXPECT_EQ(AfterFirst("a,b,c", ','), "b,c");
  EXPECT_EQ(AfterFirst("abc", ','), "abc");
}

TEST(TextOps, LineBreakReplacement) {
  std::string out;
  ReplaceCharByLineBreak("a|b||", '|', out);
  EXPECT_EQ(out, "a\r\nb\r\n\r\n");
  ReplaceByLineBreakIgnoreCase("a\\nb\\Nc\\\\n\\", "\\n", out);
  EXPECT_EQ(out, "a\r\nb\r\nc\\\r\n\\");
  ReplaceByLineBreakIgnoreCase("x[br][BR][bR[Br]]", "[br]", out);
  EXPECT_EQ(out, "x\r\n\r\n[bR\r\n]");
}

}  // namespace
