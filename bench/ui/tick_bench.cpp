// One position tick with a text subtitle, the movie library's answer coming
// from the scripted double (a few nanoseconds), so what is measured is the
// program's own work: track bar, position text, lookup, both labels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "library_doubles.h"
#include "main_window.h"
#include "program_application.h"
#include "program_windows.h"

namespace {

namespace fs = std::filesystem;

// A movie file (never read: the double plays it) with a SubRip file of 2000
// cues beside it, two seconds each, one every three seconds.
fs::path WriteMovieWithSubtitles() {
  const fs::path dir = fs::temp_directory_path() / ("qv_tick_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "movie.avi") << "movie";
  std::ofstream srt(dir / "movie.srt", std::ios::binary);
  for (int i = 0; i < 2000; ++i) {
    const int start = i * 3, end = start + 2;
    char line[128];
    std::snprintf(line, sizeof line, "%d\r\n%02d:%02d:%02d,000 --> %02d:%02d:%02d,500\r\n", i + 1, start / 3600,
                  start / 60 % 60, start % 60, end / 3600, end / 60 % 60, end % 60);
    srt << line << "Subtitle number " << i + 1 << "\r\nwith a second line\r\n\r\n";
  }
  return dir;
}

void BM_TickWithTextSubtitle(benchmark::State& state) {
  const fs::path dir = WriteMovieWithSubtitles();
  doubles::Reset();
  doubles::Script().duration = 2000 * 3 * 25;
  auto windows = std::make_unique<ProgramWindows>();
  windows->Main()->DropFileTarget1Drop({QString::fromStdString((dir / "movie.avi").string())});
  windows->Main()->tmMovie->stop();  // the benchmark drives the ticks
  int32_t frame = 0;
  int64_t ticks = 0;
  for (auto _ : state) {
    doubles::Script().position = frame;
    windows->Main()->tmMovieTimer();
    frame = (frame + 3) % (2000 * 75);  // 100 ms of a 25 fps movie, rounded up
    if ((++ticks & 0xFFF) == 0) {
      state.PauseTiming();
      const int32_t keep = doubles::Script().duration;
      doubles::Reset();  // the double records every call
      doubles::Script().duration = keep;
      state.ResumeTiming();
    }
  }
  state.counters["cues"] = static_cast<double>(windows->Main()->Subtitles().Cues.size());
  windows.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_TickWithTextSubtitle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ProgramApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
