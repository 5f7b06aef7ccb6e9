// Program start: the command line, the application object, then the three
// long-lived windows in their fixed order (main window, subtitle overlay,
// synchronisation dialog), then the message loop until the main window has
// closed. A movie named on the command line starts as a dropped one would;
// one that cannot be played ends the program with exit code 2 before any
// window shows.
#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "benign_messages.h"
#include "command_line.h"
#include "error_box.h"
#include "libraries.h"
#include "main_window.h"
#include "movie_check.h"
#include "program_application.h"
#include "program_windows.h"
#include "start_error.h"

namespace {

std::string CurrentFolder() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buf.resize(buf.size() * 2);
  }
  return std::string(buf.data());
}

// The movie and subtitle of the command line, once the message loop runs and
// the main window is on screen: the movie as a drop of it, then the subtitle
// as "Load Subtitle" loads a chosen file.
void OpenFromCommandLine(const ProgramWindows& windows, const CommandLine& line) {
  if (!line.movie.empty()) {
    const QStringList files{QString::fromStdString(line.movie)};
    RunHandler([&windows, &files] {
      if (TfmMain* main = windows.Main()) main->DropFileTarget1Drop(files);
    });
  }
  if (!line.subtitle.empty()) {
    RunHandler([&windows, &line] {
      if (TfmMain* main = windows.Main()) main->LoadSubtitle(line.subtitle);
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), CurrentFolder());
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "quorvex: %s\n%s", line.error.c_str(), ShortUsageText().c_str());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  if (!line.movie.empty()) {
    const std::string problem =
        MovieFileProblem(line.movie, [](const std::string& path) { return ProbeMovie(path.c_str()) != 0; });
    if (!problem.empty()) {
      ReportStartError(MovieProblemText(line.movieAsGiven, problem), line.messageBox, argv[0]);
      return 2;
    }
  }

  // Qt sees the program's name only: file names are never read as its options.
  int qtArgc = 1;
  QuietBenignQtMessages();
  ProgramApplication app(qtArgc, argv);

  const ProgramWindows windows;
  windows.Main()->show();
  if (!line.movie.empty() || !line.subtitle.empty()) {
    QTimer::singleShot(0, windows.Main(), [&windows, &line] { OpenFromCommandLine(windows, line); });
  }
  return QApplication::exec();
}
