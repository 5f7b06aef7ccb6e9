// The command line read before the windows exist: what each form of it asks
// the program to do and which files it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

using Action = CommandLine::Action;

// One row of the table: a label that SCOPED_TRACE shows when the row fails, the arguments, and the
// expected action, movie and subtitle. Help, Version and Error rows expect both names empty.
struct Case {
  const char* what;
  std::vector<std::string> args;
  Action action;
  std::string movie;
  std::string subtitle;
};

// Every relative name in the table expects exactly this folder joined with one slash; for example,
// "Film.AVI" becomes "/home/.../Videos/Film.AVI".
const char* kHere = "/home/ann/Videos";

// The rows pin down the order rules. After "--", every word is a file name, even a second "--".
// The first --help or --version decides, even after a file name. An unknown option, or a known one
// written with "=value", gives Error wherever it stands. Up to two file names are taken in order,
// movie then subtitle.
TEST(CommandLine, TableOfForms) {
  const Case cases[] = {
      {"nothing: just the window", {}, Action::Run, "", ""},
      {"a movie by absolute path", {"/m/Film One.avi"}, Action::Run, "/m/Film One.avi", ""},
      {"a relative movie comes from the current folder", {"Film.AVI"}, Action::Run, "/home/ann/Videos/Film.AVI", ""},
      {"./ prefixes dropped", {"././/x.mpg"}, Action::Run, "/home/ann/Videos/x.mpg", ""},
      {"other relative forms kept as written", {"../a/b.avi"}, Action::Run, "/home/ann/Videos/../a/b.avi", ""},
      {"movie and subtitle", {"a.avi", "/s/Sub Title.SRT"}, Action::Run, "/home/ann/Videos/a.avi", "/s/Sub Title.SRT"},
      {"a lone dash is a file name", {"-"}, Action::Run, "/home/ann/Videos/-", ""},
      {"-- ends the options", {"--", "--help", "-x.avi"}, Action::Run, "/home/ann/Videos/--help",
       "/home/ann/Videos/-x.avi"},
      {"a second -- after the first is a file name", {"--", "--"}, Action::Run, "/home/ann/Videos/--", ""},
      {"--help", {"--help"}, Action::Help, "", ""},
      {"-h", {"-h"}, Action::Help, "", ""},
      {"--version", {"--version"}, Action::Version, "", ""},
      {"the first decisive option wins", {"--version", "--help"}, Action::Version, "", ""},
      {"help after a file", {"a.avi", "--help"}, Action::Help, "", ""},
      {"unknown long option", {"--fullscreen"}, Action::Error, "", ""},
      {"unknown short option", {"-v"}, Action::Error, "", ""},
      {"Qt's own options are not ours", {"-platform", "offscreen"}, Action::Error, "", ""},
      {"an option written with a value", {"--help=1"}, Action::Error, "", ""},
      {"unknown option after a file", {"a.avi", "--bogus"}, Action::Error, "", ""},
      {"three files", {"a.avi", "a.srt", "b.srt"}, Action::Error, "", ""},
      {"an empty file name", {""}, Action::Error, "", ""},
  };
  // SCOPED_TRACE adds the row's label to any failure below, so one loop can test every form and
  // still show which form failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLine line = ParseCommandLine(c.args, kHere);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.movie, c.movie);
    EXPECT_EQ(line.subtitle, c.subtitle);
    // This ties the error text to the action. It is filled for Error rows and empty for Run, Help
    // and Version. Streaming it shows an unexpected message when the check fails.
    EXPECT_EQ(line.error.empty(), c.action != Action::Error) << line.error;
  }
}

// The desktop entry asks for a message box; it is an option like the others,
// so after -- it is a file name. The movie's name is kept as written too,
// for messages about it.
TEST(CommandLine, MessageBoxOptionAndTheMovieAsWritten) {
  // The option sets only the flag, so the action stays Run. movieAsGiven keeps the name exactly as
  // typed, including a "./" prefix, while movie holds the absolute form.
  CommandLine line = ParseCommandLine({"--message-box", "Film.avi"}, kHere);
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_TRUE(line.messageBox);
  EXPECT_EQ(line.movie, "/home/ann/Videos/Film.avi");
  EXPECT_EQ(line.movieAsGiven, "Film.avi");
  line = ParseCommandLine({"./Film.avi", "--message-box"}, kHere);
  EXPECT_TRUE(line.messageBox);
  EXPECT_EQ(line.movieAsGiven, "./Film.avi");
  // After "--", the same word is the movie's file name, and the flag stays false.
  line = ParseCommandLine({"--", "--message-box"}, kHere);
  EXPECT_FALSE(line.messageBox);
  EXPECT_EQ(line.movie, "/home/ann/Videos/--message-box");
  EXPECT_FALSE(ParseCommandLine({"a.avi"}, kHere).messageBox);
}

// The error text quotes the offending word in single quotes.
TEST(CommandLine, ErrorsNameTheWordAtFault) {
  EXPECT_NE(ParseCommandLine({"--bogus"}, kHere).error.find("'--bogus'"), std::string::npos);
}

// With an empty folder, both names pass through unchanged, relative directory parts and all.
TEST(CommandLine, RelativeNamesWithoutAKnownFolderStayAsGiven) {
  // The current folder may be gone (getcwd fails): the name is used as given.
  const CommandLine line = ParseCommandLine({"a.avi", "sub/a.srt"}, "");
  EXPECT_EQ(line.movie, "a.avi");
  EXPECT_EQ(line.subtitle, "sub/a.srt");
}

// A slash is added only when the folder lacks a trailing one, so "/" and "a.avi" give "/a.avi",
// not "//a.avi".
TEST(CommandLine, AbsoluteFromJoinsWithOneSlash) {
  EXPECT_EQ(AbsoluteFrom("/", "a.avi"), "/a.avi");
  EXPECT_EQ(AbsoluteFrom("/x/", "a.avi"), "/x/a.avi");
  EXPECT_EQ(AbsoluteFrom("/x", "a.avi"), "/x/a.avi");
}

// rfind with position 0 matches only at the start, so this checks that the full usage text begins
// with the short one. The version text ends with a line break.
TEST(CommandLine, TextsNameTheProductVersion) {
  EXPECT_EQ(VersionText(), "Quorvex 2.0.0.0\n");
  EXPECT_EQ(UsageText().rfind(ShortUsageText(), 0), 0u);
  EXPECT_NE(ShortUsageText().find("[MOVIE [SUBTITLE]]"), std::string::npos);
}

}  // namespace
