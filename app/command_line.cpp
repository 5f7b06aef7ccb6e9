/*
 * Turns the words after the program's name into a CommandLine. ParseCommandLine walks them once:
 * help, version or an unknown option decides the result at the first option word, and up to two
 * file names are collected and then anchored to the current folder by AbsoluteFrom. The usage and
 * version texts are what main prints for Help, Version and Error.
 */
#include "command_line.h"

#include "version.h"

namespace {

CommandLine Failure(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(error);
  return line;
}

// A lone "-" has size 1, so it counts as a file name; "--" and "--message-box" are matched before
// this test is reached.
bool IsOption(const std::string& word) { return word.size() > 1 && word.front() == '-'; }

}  // namespace

std::string AbsoluteFrom(const std::string& currentFolder, const std::string& path) {
  // An empty path with a known folder is not returned here: it yields the folder with a trailing
  // slash.
  if (currentFolder.empty() || (!path.empty() && path.front() == '/')) return path;
  std::string rest = path;
  // Example: ".//a.mkv" from "/home" drops "./" and then the extra '/', giving "/home/a.mkv".
  // "../" prefixes are kept as they are.
  while (rest.rfind("./", 0) == 0) {
    rest.erase(0, 2);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  }
  std::string folder = currentFolder;
  // The folder is non-empty here, because of the test above. "/home" becomes "/home/", and "/" is
  // left as it is.
  if (folder.back() != '/') folder += '/';
  return folder + rest;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& currentFolder) {
  std::vector<std::string> files;
  bool optionsEnded = false;
  bool messageBox = false;
  for (const std::string& word : args) {
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && word == "--message-box") {
      messageBox = true;
      continue;
    }
    // The result is returned at once, so later words go unread. "--help --bogus" gives Help, while
    // "--bogus --help" gives Error.
    if (!optionsEnded && IsOption(word)) {
      CommandLine line;
      if (word == "--help" || word == "-h") {
        line.action = CommandLine::Action::Help;
      } else if (word == "--version") {
        line.action = CommandLine::Action::Version;
      } else {
        return Failure("unknown option '" + word + "'");
      }
      return line;
    }
    // An empty word is refused even after "--".
    if (word.empty()) return Failure("empty file name");
    files.push_back(word);
  }
  // The count is checked only after every word has been read, so an option word anywhere still
  // decides first.
  if (files.size() > 2) return Failure("too many file names (a movie and a subtitle at most)");
  CommandLine line;
  line.messageBox = messageBox;
  if (!files.empty()) {
    line.movie = AbsoluteFrom(currentFolder, files[0]);
    // movieAsGiven is the spelling that main puts into MovieProblemText.
    line.movieAsGiven = files[0];
  }
  if (files.size() > 1) line.subtitle = AbsoluteFrom(currentFolder, files[1]);
  return line;
}

std::string ShortUsageText() {
  return "Usage: quorvex [--help] [--version] [--message-box] [--] [MOVIE [SUBTITLE]]\n";
}

std::string UsageText() {
  return ShortUsageText() +
         "Plays MOVIE with its subtitles. A subtitle file named like the movie (.idx,\n"
         ".sub, .srt, .ssa, .vtt, .ass, then NAME.LANGUAGE.srt and the like) loads by\n"
         "itself; SUBTITLE, when given, is loaded after it. A MOVIE that is missing,\n"
         "a folder or no movie is refused with the reason, and the exit code is 2.\n"
         "\n"
         "  -h, --help         show this help and exit\n"
         "      --version      show the version and exit\n"
         "      --message-box  show a refused MOVIE in a message box too (the desktop\n"
         "                     entry passes it: a file manager has no terminal)\n"
         "  --                 end of options: every later word is a file name\n";
}

std::string VersionText() {
  return std::string(app_info::Product) + " " + app_info::ProductVersion + "\n";
}
