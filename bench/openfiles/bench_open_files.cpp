// What a user may open, damaged or odd, against the window's event loop:
// the real main window with the real libraries, a probe timer every 5 ms
// noting the longest time the loop went without answering.
//
//  - 200 MB bitmap sets: a zero-filled .sub (an unfinished download) whose
//    idx names 32 languages x 200 entries in shuffled order, beside a normal
//    set of the same size (102,400 pictures); each beside reading its .sub
//    once. Limits: load <= 2 x read; the loop never silent 1 s or more.
//  - an idx of 2^20 entries over a set of 1024 pictures, beside that set's
//    own idx.
//  - ticks drawing a new 4096 x 4096 picture every 200 ms while the movie
//    plays, in a 720 x 576 set (clipped) and in a set without a size line
//    (each picture its own extent), beside 720 x 100 pictures.
//  - a FIFO, a link to /dev/zero and a folder named like the movie's
//    subtitle: the movie plays (its position moves) and the drop returns at
//    once, beside a real subtitle; the same names given to Load Subtitle are
//    refused at once.
// Every set is generated into a temporary folder and removed after its case.
// Counters: *_ms times (lib_load: the library's LoadVobSubFile alone;
// to_dialog: the user's Load Subtitle up to the language dialog; silence:
// the loop's longest silence); *_vs_* ratios to the limit or to the peer
// measured in the same run (below 1 is within a limit).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "errors.h"
#include "hostile_vobsub.h"
#include "input_file.h"
#include "libraries.h"
#include "main_window.h"
#include "program_windows.h"
#include "mpeg_ps_writer.h"
#include "select_language_dialog.h"
#include "spu_encoder.h"
#include "vobsub_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::media;

constexpr double kSilenceLimitMs = 1000;
constexpr double kLoadToReadLimit = 2;
constexpr uint64_t k200MB = uint64_t{200} << 20;

// The longest time between two answers of a 5 ms timer on the window's loop.
class Probe {
 public:
  Probe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
      if (onAnswer) onAnswer();
    });
    clock_.start();
    timer_.start();
  }
  void Restart() {
    last_ = clock_.nsecsElapsed();
    longest_ = 0;
  }
  // Up to now, also when the loop has not answered since the last look.
  double LongestSilenceMs() const {
    return static_cast<double>(std::max(longest_, clock_.nsecsElapsed() - last_)) / 1e6;
  }
  std::function<void()> onAnswer;  // runs at every answer (inside dialogs' loops too)

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

// Lets the loop run until done holds or boundMs pass; false on the bound.
bool RunLoopUntil(const std::function<bool()>& done, int boundMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > boundMs) return false;
    QEventLoop turn;
    QTimer::singleShot(2, &turn, &QEventLoop::quit);
    turn.exec();
  }
  return true;
}

// The windows of the session running now.
ProgramWindows* current = nullptr;
TfmMain* MainWindow() { return current ? current->Main() : nullptr; }

class Session {
 public:
  Session() {
    folder_ = fs::temp_directory_path() / ("qv_bench_open_files_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    windows_ = std::make_unique<ProgramWindows>();
    current = windows_.get();
    MainWindow()->show();
    RunLoopUntil([] { return MainWindow()->isVisible(); }, 5000);
  }
  ~Session() {
    if (MainWindow()) MainWindow()->Stop1Click();
    windows_.reset();
    current = nullptr;
    fs::remove_all(folder_);
  }
  const fs::path& Folder() const { return folder_; }
  Probe& probe() { return probe_; }

  // A 40 s movie, made once.
  const fs::path& Movie() {
    if (movie_.empty()) {
      movie_ = folder_ / "movie.avi";
      const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=40 "
                               "-c:v mpeg4 -q:v 5 '" + movie_.string() + "'";
      if (std::system(make.c_str()) != 0) movie_.clear();
    }
    return movie_;
  }

 private:
  fs::path folder_;
  fs::path movie_;
  std::unique_ptr<ProgramWindows> windows_;
  Probe probe_;
};

std::unique_ptr<Session> session;  // made by the first case, ended before the application

Session& S() {
  if (!session) session = std::make_unique<Session>();
  return *session;
}

// How long an operation took on the loop, and how long the loop was silent.
struct Timing {
  double operationMs = 0;  // up to the language dialog when one shows, else to its end
  double silenceMs = 0;
  bool dialogShown = false;
  std::string error;
};

// Runs op from the window's loop as a user action would run; a language
// dialog it opens is answered with its first language as soon as it shows.
Timing OnTheLoop(const std::function<void()>& op) {
  Timing timing;
  bool finished = false;
  QElapsedTimer clock;
  S().probe().onAnswer = [&] {
    auto* dialog = dynamic_cast<TfmSelLan*>(QApplication::activeModalWidget());
    if (dialog == nullptr || timing.dialogShown) return;
    timing.dialogShown = true;
    timing.operationMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (dialog->ListBox1->count() > 0) dialog->ListBox1->setCurrentRow(0);
    dialog->Button1Click();
    dialog->close();
  };
  S().probe().Restart();
  QTimer::singleShot(0, [&] {
    clock.start();
    try {
      op();
    } catch (const RuntimeError& e) {
      timing.error = e.Message();
    }
    if (!timing.dialogShown) timing.operationMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    finished = true;
  });
  RunLoopUntil([&] { return finished; }, 600000);
  RunLoopUntil([] { return false; }, 50);  // a few answers after it
  timing.silenceMs = S().probe().LongestSilenceMs();
  S().probe().onAnswer = nullptr;
  return timing;
}

// Reading the whole file once, 1 MiB at a time, as the library reads it;
// the faster of two reads, the first bringing the file into memory as the
// load finds it.
double ReadOnceMs(const std::string& path) {
  const InputFile file(path, std::nothrow);
  std::vector<uint8_t> buffer(1 << 20);
  double fastest = 0;
  for (int round = 0; round < 2; ++round) {
    const auto start = std::chrono::steady_clock::now();
    uint64_t at = 0;
    while (const size_t got = file.ReadAt(at, buffer.data(), buffer.size())) at += got;
    benchmark::DoNotOptimize(buffer.data());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fastest = round == 0 ? ms : std::min(fastest, ms);
  }
  return fastest;
}

void RemoveSet(const std::string& base) {
  std::error_code ec;
  fs::remove(base + ".idx", ec);
  fs::remove(base + ".sub", ec);
}

// A one-language set of count pictures, one every stepMs, cycling through
// the given units; written a piece at a time.
void WriteRepeatingSet(const std::string& base, const std::vector<std::vector<uint8_t>>& units, int count,
                       int stepMs, bool sizeLine) {
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  std::string idx = IdxHeaderText(recipe);
  if (!sizeLine) idx.erase(idx.find("size:"), idx.find('\n', idx.find("size:")) + 1 - idx.find("size:"));
  idx += "\nid: en, index: 0\n";
  std::ofstream sub(base + ".sub", std::ios::binary | std::ios::trunc);
  uint64_t written = 0;
  std::vector<uint8_t> packs;
  for (int k = 0; k < count; ++k) {
    packs.clear();
    AppendSpuPacks(packs, units[static_cast<size_t>(k) % units.size()], 0, static_cast<int64_t>(k) * stepMs);
    idx += IdxTimestampLine(static_cast<int64_t>(k) * stepMs, written);
    sub.write(reinterpret_cast<const char*>(packs.data()), static_cast<std::streamsize>(packs.size()));
    written += packs.size();
  }
  WriteFileBytes(base + ".idx", idx);
}

// The library's own load of the set, timed apart from the window.
double LibraryLoadMs(const std::string& base) {
  const auto start = std::chrono::steady_clock::now();
  LoadVobSubFile(base.c_str());
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Loads the set as the user does (Load Subtitle, up to the language dialog)
// after the library's own load; reports both and the loop's silence.
// Returns the library's load time.
double MeasureSetLoad(benchmark::State& state, const std::string& base) {
  const double libraryMs = LibraryLoadMs(base);
  const Timing t = OnTheLoop([&] { MainWindow()->LoadSubtitle(base + ".idx"); });
  state.SetIterationTime(libraryMs / 1000.0);
  state.counters["lib_load_ms"] = libraryMs;
  state.counters["to_dialog_ms"] = t.operationMs;
  state.counters["silence_ms"] = t.silenceMs;
  state.counters["silence_vs_1s"] = t.silenceMs / kSilenceLimitMs;
  if (!t.dialogShown) state.SkipWithError("the language dialog did not show");
  return libraryMs;
}

// ---- 200 MB sets ----

double normalLoadMs = 0;

void BM_Load200MBNormalSet(benchmark::State& state) {
  const std::string base = (S().Folder() / "normal").string();
  {
    // 102,400 pictures of one pack each: 200 MB.
    std::vector<std::vector<uint8_t>> units;
    for (int k = 0; k < 16; ++k) units.push_back(EncodeSpu(NoisyPicture(k, 470, 300, 6, static_cast<uint32_t>(k + 1))));
    WriteRepeatingSet(base, units, 102400, 500, true);
  }
  const double readMs = ReadOnceMs(base + ".sub");
  for (auto _ : state) {
    normalLoadMs = MeasureSetLoad(state, base);
    state.counters["read_once_ms"] = readMs;
    state.counters["lib_load_vs_2x_read"] = normalLoadMs / (kLoadToReadLimit * readMs);
  }
  state.counters["sub_MB"] = static_cast<double>(fs::file_size(base + ".sub")) / (1 << 20);
  LoadVobSubFile(nullptr);
  RemoveSet(base);
}
BENCHMARK(BM_Load200MBNormalSet)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Load200MBZeroFilledSet32Languages(benchmark::State& state) {
  const std::string base = (S().Folder() / "zeros").string();
  WriteZeroFilledSet(base, k200MB, 32, 200);
  const double readMs = ReadOnceMs(base + ".sub");
  for (auto _ : state) {
    const double loadMs = MeasureSetLoad(state, base);
    state.counters["read_once_ms"] = readMs;
    state.counters["lib_load_vs_2x_read"] = loadMs / (kLoadToReadLimit * readMs);
    if (normalLoadMs > 0) state.counters["lib_load_vs_normal"] = loadMs / normalLoadMs;
  }
  LoadVobSubFile(nullptr);
  RemoveSet(base);
}
BENCHMARK(BM_Load200MBZeroFilledSet32Languages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- an idx of 2^20 entries ----

void BM_LoadIdxOf2To20Entries(benchmark::State& state) {
  const std::string base = (S().Folder() / "entries").string();
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  VobSubLanguage en;
  for (int k = 0; k < 1024; ++k) en.pictures.push_back(NoisyPicture(k % 300, 470, 300, 20, static_cast<uint32_t>(k + 1)));
  for (int k = 0; k < 1024; ++k) en.pictures[static_cast<size_t>(k)].timestampMs = 1000 * k;
  recipe.languages = {en};
  const VobSubFiles files = BuildVobSubSet(recipe);
  WriteFileBytes(base + ".sub", files.sub);
  WriteFileBytes(base + ".idx", files.idx);
  const double peerMs = LibraryLoadMs(base);
  WriteFileBytes(base + ".idx", IdxWithManyEntries(recipe, files, size_t{1} << 20, 40));
  for (auto _ : state) {
    const double loadMs = MeasureSetLoad(state, base);
    state.counters["peer_1024_entries_ms"] = peerMs;
    state.counters["lib_load_vs_peer"] = loadMs / peerMs;
    state.counters["idx_read_once_ms"] = ReadOnceMs(base + ".idx");
  }
  state.counters["idx_MB"] = static_cast<double>(fs::file_size(base + ".idx")) / (1 << 20);
  LoadVobSubFile(nullptr);
  RemoveSet(base);
}
BENCHMARK(BM_LoadIdxOf2To20Entries)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- ticks drawing large pictures while the movie plays ----

double normalTickSilenceMs = 0;

// A new picture every 200 ms for the movie's 40 s; played for 3 s.
void PictureTicks(benchmark::State& state, int width, int height, bool sizeLine) {
  const std::string base = (S().Folder() / "pictures").string();
  VobSubPicture picture = StripedPicture(width, height);
  picture.stopDate = 17;  // 193 ms
  std::vector<std::vector<uint8_t>> units = {EncodeSpu(picture)};
  picture.indices[0] = 3;
  units.push_back(EncodeSpu(picture));
  picture = VobSubPicture();
  WriteRepeatingSet(base, units, 200, 200, sizeLine);
  if (S().Movie().empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  for (auto _ : state) {
    MainWindow()->DropFileTarget1Drop({QString::fromStdString(S().Movie().string())});
    OnTheLoop([&] { MainWindow()->LoadSubtitle(base + ".idx"); });
    int drawn = 0;
    int32_t last = MainWindow()->Bitmaps().LastIndex();
    S().probe().onAnswer = [&] {
      if (MainWindow()->Bitmaps().LastIndex() != last && MainWindow()->Bitmaps().LastIndex() >= 0) ++drawn;
      last = MainWindow()->Bitmaps().LastIndex();
    };
    S().probe().Restart();
    QElapsedTimer played;
    played.start();
    RunLoopUntil([] { return false; }, 3000);
    const double silence = S().probe().LongestSilenceMs();
    S().probe().onAnswer = nullptr;
    state.SetIterationTime(static_cast<double>(played.elapsed()) / 1000.0);
    state.counters["pictures_drawn"] = drawn;
    state.counters["silence_ms"] = silence;
    state.counters["silence_vs_1s"] = silence / kSilenceLimitMs;
    if (width <= 720) normalTickSilenceMs = silence;
    else if (normalTickSilenceMs > 0) state.counters["silence_vs_normal"] = silence / normalTickSilenceMs;
    MainWindow()->Stop1Click();
  }
  LoadVobSubFile(nullptr);
  RemoveSet(base);
}

void BM_TicksDrawing720x100Pictures(benchmark::State& state) { PictureTicks(state, 720, 100, true); }
void BM_TicksDrawing4096x4096PicturesIn720x576Set(benchmark::State& state) { PictureTicks(state, 4096, 4096, true); }
void BM_TicksDrawing4096x4096PicturesWithoutSizeLine(benchmark::State& state) {
  PictureTicks(state, 4096, 4096, false);
}
BENCHMARK(BM_TicksDrawing720x100Pictures)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TicksDrawing4096x4096PicturesIn720x576Set)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TicksDrawing4096x4096PicturesWithoutSizeLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- names like the movie's subtitle that are no subtitle file ----

enum class Beside { RealSubtitle, Fifo, DevZeroLink, Folder };

// Makes "movie.srt" beside the movie as the given kind of name.
std::string MakeBeside(Beside kind) {
  const fs::path name = S().Folder() / "movie.srt";
  std::error_code ec;
  fs::remove_all(name, ec);
  switch (kind) {
    case Beside::RealSubtitle:
      std::ofstream(name, std::ios::binary) << "1\r\n00:00:01,000 --> 00:00:30,000\r\nHello\r\n";
      break;
    case Beside::Fifo: ::mkfifo(name.c_str(), 0600); break;
    case Beside::DevZeroLink: fs::create_symlink("/dev/zero", name); break;
    case Beside::Folder: fs::create_directory(name); break;
  }
  return name.string();
}

double realSubtitleDropMs = 0;

void MovieBeside(benchmark::State& state, Beside kind) {
  if (S().Movie().empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  const std::string name = MakeBeside(kind);
  for (auto _ : state) {
    const Timing t = OnTheLoop([] { MainWindow()->DropFileTarget1Drop({QString::fromStdString(S().Movie().string())}); });
    // The movie plays: its position moves on.
    int32_t first = -1, now = -1;
    GetPos(&first);
    const bool plays = RunLoopUntil(
        [&] {
          GetPos(&now);
          return now > first;
        },
        10000) && MainWindow()->tmMovie->isActive();
    state.SetIterationTime(t.operationMs / 1000.0);
    state.counters["drop_ms"] = t.operationMs;
    state.counters["silence_ms"] = t.silenceMs;
    state.counters["silence_vs_1s"] = t.silenceMs / kSilenceLimitMs;
    state.counters["movie_plays"] = plays ? 1 : 0;
    if (kind == Beside::RealSubtitle) {
      realSubtitleDropMs = t.operationMs;
      state.counters["cues"] = static_cast<double>(MainWindow()->Subtitles().Cues.size());
    } else if (realSubtitleDropMs > 0) {
      state.counters["drop_vs_real_subtitle"] = t.operationMs / realSubtitleDropMs;
    }
    if (!plays) state.SkipWithError("the movie does not play");
    MainWindow()->Stop1Click();

    // The same name chosen with Load Subtitle: refused at once.
    if (kind != Beside::RealSubtitle) {
      const Timing load = OnTheLoop([&] { MainWindow()->LoadSubtitle(name); });
      state.counters["load_subtitle_ms"] = load.operationMs;
      state.counters["refused"] = load.error == "Cannot open file " + name ? 1 : 0;
    }
  }
  std::error_code ec;
  fs::remove_all(name, ec);
}

void BM_MovieBesideRealSubtitle(benchmark::State& state) { MovieBeside(state, Beside::RealSubtitle); }
void BM_MovieBesideFifoNamedLikeItsSubtitle(benchmark::State& state) { MovieBeside(state, Beside::Fifo); }
void BM_MovieBesideDevZeroLinkNamedLikeItsSubtitle(benchmark::State& state) { MovieBeside(state, Beside::DevZeroLink); }
void BM_MovieBesideFolderNamedLikeItsSubtitle(benchmark::State& state) { MovieBeside(state, Beside::Folder); }
BENCHMARK(BM_MovieBesideRealSubtitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieBesideFifoNamedLikeItsSubtitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieBesideDevZeroLinkNamedLikeItsSubtitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieBesideFolderNamedLikeItsSubtitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The windows need no screen: offscreen, the movie library draws nothing
  // and plays in real time.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session.reset();
  return 0;
}
