// The program's command line, read before anything of the windows exists:
//   quorvex [--help] [--version] [--message-box] [--] [MOVIE [SUBTITLE]]
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action {
    Run,      // start the windows; play movie, then load subtitle, when given
    Help,     // print UsageText() to standard output, exit 0
    Version,  // print VersionText() to standard output, exit 0
    Error,    // print error and ShortUsageText() to standard error, exit 2
  };
  Action action = Action::Run;
  std::string movie;     // absolute path, empty when none was given
  std::string movieAsGiven;  // the movie's name as it was written
  std::string subtitle;  // absolute path, empty when none was given
  std::string error;     // what was wrong, for Action::Error
  // --message-box: a start-up error is shown in a message box too, as the
  // desktop entry asks (a file manager's user has no terminal to read).
  bool messageBox = false;
};

// Reads the arguments after the program's name, left to right: "--help" or
// "-h" and "--version" decide at once; "--message-box" is noted; any other word starting with '-'
// (other than "-" itself) is an unknown option; "--" makes every later word a
// file name. At most two file names: the movie, then the subtitle. A relative
// file name is taken from currentFolder.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& currentFolder);

// path as it is when absolute or when currentFolder is unknown (empty), else
// currentFolder joined with it ("./" prefixes dropped).
std::string AbsoluteFrom(const std::string& currentFolder, const std::string& path);

std::string UsageText();
std::string ShortUsageText();
std::string VersionText();
