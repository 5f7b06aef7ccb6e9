// Start-up of the program to a shown main window, and the memory the running
// program holds while idle. Needs an X display with a window manager; without
// one it runs itself under scripts/with-display.sh.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "instance_window.h"
#include "main_window.h"
#include "program_application.h"
#include "program_windows.h"
#include "window_class.h"
#include "x11_access.h"

namespace {

using Clock = std::chrono::steady_clock;

// The other process's main window once it is mapped and viewable.
bool MainWindowShown() {
  const uint32_t window = FindOtherInstanceWindow(kMainWindowClass, kMainWindowTitle);
  if (window == 0) return false;
  const auto x11 = CurrentX11();
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(x11->connection, xcb_get_window_attributes(x11->connection, window), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return viewable;
}

double ResidentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
  }
  return 0;
}

// CPU time (user + system) the process has used so far, in milliseconds.
double CpuMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The real program, from its start to its main window on screen.
void BM_ProgramStartToShownMainWindow(benchmark::State& state) {
  double rss = 0, cpu = 0;
  int shown = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      execl(QUORVEX_EXE, QUORVEX_EXE, static_cast<char*>(nullptr));
      _exit(127);
    }
    bool ok = false;
    while (Clock::now() - start < std::chrono::seconds(10)) {
      if ((ok = MainWindowShown())) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (ok) {
      ++shown;
      cpu += CpuMilliseconds(pid);
      // Idle: the window is up and nothing plays.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      rss += ResidentMiB(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (shown != static_cast<int>(state.iterations())) state.SkipWithError("the main window did not show");
  state.counters["idle_rss_MiB"] = shown ? rss / shown : 0;
  // What the start cost the program itself, whatever else the machine runs.
  state.counters["start_cpu_ms"] = shown ? cpu / shown : 0;
}
BENCHMARK(BM_ProgramStartToShownMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Inside a running application: the three windows made in their order and
// the main window shown on screen.
void BM_WindowsCreatedAndShown(benchmark::State& state) {
  for (auto _ : state) {
    auto windows = std::make_unique<ProgramWindows>();
    windows->Main()->show();
    while (!windows->Main()->windowHandle() || !windows->Main()->windowHandle()->isExposed()) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.PauseTiming();
    windows->Main()->close();
    windows.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowsCreatedAndShown)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::string command = std::string("bash '") + WITH_DISPLAY_SCRIPT + "'";
    for (int i = 0; i < argc; ++i) command += std::string(" '") + argv[i] + "'";
    return std::system(command.c_str()) == 0 ? 0 : 1;
  }
  ProgramApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
