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
#include <cstdlib>
#include <future>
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

// Whether the application object can be made before the movie probe has
// answered: only with a window system to connect to. Without one Qt ends the
// program as it makes the object, and a refused movie must still be told.
bool WindowSystemNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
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
  // The movie's probe (one open of the file, whose facts the playback library
  // keeps for playing it) runs beside the making of the application object.
  std::future<bool> isMovie;
  if (!line.movie.empty()) {
    const std::string problem = MovieAccessProblem(line.movie);
    if (!problem.empty()) {
      ReportStartError(MovieProblemText(line.movieAsGiven, problem), line.messageBox, argv[0]);
      return 2;
    }
    isMovie = std::async(std::launch::async, [path = line.movie] { return ProbeMovie(path.c_str()) != 0; });
    if (!WindowSystemNamed() && !isMovie.get()) {
      ReportStartError(MovieProblemText(line.movieAsGiven, kNotAMovieProblem), line.messageBox, argv[0]);
      return 2;
    }
  }

  // Qt sees the program's name only: file names are never read as its options.
  int qtArgc = 1;
  QuietBenignQtMessages();
  ProgramApplication app(qtArgc, argv);
  if (isMovie.valid() && !isMovie.get()) {
    ReportStartErrorInApplication(MovieProblemText(line.movieAsGiven, kNotAMovieProblem), line.messageBox);
    return 2;
  }
  // The playback engine starts beside the making of the windows.
  if (!line.movie.empty()) PrepareEngine();

  const ProgramWindows windows;
  windows.Main()->show();
  if (!line.movie.empty() || !line.subtitle.empty()) {
    QTimer::singleShot(0, windows.Main(), [&windows, &line] { OpenFromCommandLine(windows, line); });
  }
  return QApplication::exec();
}
