// Loading 100k-cue files in each layout (UTF-16, LF and UTF-8-mark forms
// too), their clocks with milliseconds, and a SubStation Alpha file of 10k
// cues whose texts take less than the 1 MiB from which blocks are mapped. Measured in the same run, loads and
// scans taken in turn so that both see the same load of the machine:
// - "load_ms" / "scan_ms" / "ratio_to_scan": the load's processor time
//   against a memchr scan of the same file for its line breaks (read in
//   64 KiB pieces), the most any reader could hope for; medians of the
//   rounds, the ratio taken round by round;
// - "held/file": the bytes the load leaves held (cue list with its index,
//   raw lines) against the file's size;
// - "peak/file": the most the process's resident memory grew during the
//   load (the kernel's high-water mark, reset before each load, with the
//   heap's free memory given back first) against the file's size.
// The lookup has its own benchmark, bench_lookup.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "errors.h"
#include "loader.h"
#include "subtitle_state.h"

namespace {

constexpr int kCues = 100000;

class QuietHost : public SubtitleHost {
 public:
  void ShowMessage(const MessageBoxRequest&) override {}
  void LoadBitmapSet(const std::string&) override {}
  void FrameRateBackToMovie() override {}
};

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return pattern;
  }();
  return folder;
}

std::string Clock(int seconds, char fractionSeparator, int fraction) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d%c%03d", seconds / 3600, seconds / 60 % 60, seconds % 60,
                fractionSeparator, fraction);
  return buffer;
}

// h:mm:ss.cc with the hours as long as they need to be, so that the times
// keep rising past ten hours.
std::string ShortClock(int seconds, int centiseconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d.%02d", seconds / 3600, seconds / 60 % 60, seconds % 60,
                centiseconds);
  return buffer;
}

// Two display lines of ordinary length per cue.
std::string Line1(int i) { return "This is the subtitle number " + std::to_string(i) + " of the movie"; }
std::string Line2(int i) { return "and its second line, " + std::to_string(i % 97) + " words"; }

std::string MicroDvd() {
  std::string s;
  for (int i = 0; i < kCues; ++i)
    s += "{" + std::to_string(i * 50) + "}{" + std::to_string(i * 50 + 40) + "}" + Line1(i) + "|" + Line2(i) + "\r\n";
  return s;
}

std::string SubRip() {
  std::string s;
  for (int i = 0; i < kCues; ++i)
    s += std::to_string(i + 1) + "\r\n" + Clock(i * 2, ',', 500) + " --> " + Clock(i * 2 + 1, ',', 900) + "\r\n" +
         Line1(i) + "\r\n" + Line2(i) + "\r\n\r\n";
  return s;
}

std::string SubStation(int cues = kCues) {
  std::string s =
      "[Script Info]\r\nTitle: bench\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, "
      "MarginV, Effect, Text\r\n";
  for (int i = 0; i < cues; ++i)
    s += "Dialogue: Marked=0," + ShortClock(i * 2, 5) + "," + ShortClock(i * 2 + 1, 9) +
         ",Default,NTP,0000,0000,0000,!Effect," + Line1(i) + "\\N" + Line2(i) + "\r\n";
  return s;
}

std::string SubViewer() {
  std::string s = "[INFORMATION]\r\n[TITLE]bench\r\n[END INFORMATION]\r\n\r\n";
  for (int i = 0; i < kCues; ++i)
    s += Clock(i * 2, '.', 50).substr(0, 11) + "," + Clock(i * 2 + 1, '.', 90).substr(0, 11) + "\r\n" + Line1(i) +
         "[br]" + Line2(i) + "\r\n\r\n";
  return s;
}

std::string TmPlayer() {
  std::string s;
  for (int i = 0; i < kCues; ++i) s += Clock(i * 2, ':', 0).substr(0, 8) + ":" + Line1(i) + "|" + Line2(i) + "\r\n";
  return s;
}

// With an identifier and cue settings on every cue, as download tools write.
std::string WebVtt() {
  std::string s = "WEBVTT\r\nKind: captions\r\nLanguage: en\r\n\r\n";
  for (int i = 0; i < kCues; ++i)
    s += "cue-" + std::to_string(i + 1) + "\r\n" + Clock(i * 2, '.', 500) + " --> " + Clock(i * 2 + 1, '.', 900) +
         " align:start position:0%\r\n" + Line1(i) + "\r\n" + Line2(i) + "\r\n\r\n";
  return s;
}

std::string Utf16(const std::string& ascii) {
  std::string s = "\xFF\xFE";
  for (char c : ascii) {
    s += c;
    s += '\0';
  }
  return s;
}

// The same file with LF line ends: every CR LF becomes LF.
std::string WithLf(std::string text) {
  size_t out = 0;
  for (size_t in = 0; in < text.size(); ++in) {
    if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') continue;
    text[out++] = text[in];
  }
  text.resize(out);
  return text;
}

std::string WriteFixture(const std::string& name, const std::string& bytes) {
  const std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The peer: the file read in 64 KiB pieces, its LF line breaks counted.
size_t ScanLines(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  static char buffer[1 << 16];
  size_t lines = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    const char* at = buffer;
    const char* end = buffer + got;
    while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) != nullptr) {
      ++at;
      ++lines;
    }
  }
  ::close(fd);
  return lines;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when unknown.
size_t StatusBytes(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  size_t kib = 0;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') kib = std::strtoull(line + length + 1, nullptr, 10);
  std::fclose(status);
  return kib * 1024;
}

// Sets the high-water mark of resident memory back to what is resident now.
bool ResetPeak() {
  FILE* refs = std::fopen("/proc/self/clear_refs", "w");
  if (refs == nullptr) return false;
  const bool done = std::fputs("5", refs) >= 0;
  return std::fclose(refs) == 0 && done;
}

// Bytes held by what a load leaves in the state: the cue list with its
// index, which the first lookup builds, and the raw lines.
size_t HeldBytes(const SubtitleState& state) {
  if (!state.Cues.empty()) state.Cues.Index();
  return state.Cues.MemoryBytes() + state.RawLines.MemoryBytes();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void LoadFile(benchmark::State& bench, const std::string& path, const std::string& bytes, size_t count = kCues) {
  QuietHost host;
  size_t cues = 0;
  // One state for every load, as the main window keeps its own.
  SubtitleState state;
  for (auto _ : bench) {
    LoadSubtitle(state, host, path);
    cues = state.Cues.size();
    benchmark::DoNotOptimize(cues);
  }
  if (cues != count) bench.SkipWithError(("loaded " + std::to_string(cues) + " cues").c_str());

  // Each round empties the state first, gives the heap's free memory back,
  // then loads (processor time and resident peak, the index built as the
  // first lookup would) and scans.
  constexpr int kRounds = 11;
  std::vector<double> loads, scans, ratios;
  size_t peak = 0;
  for (int round = 0; round < kRounds; ++round) {
    state.ClearCues();
    state.RawLines.clear();
    state.RawLines.shrink_to_fit();
    malloc_trim(0);
    const bool peakKnown = ResetPeak();
    const size_t before = StatusBytes("VmRSS");
    double t = CpuSeconds();
    LoadSubtitle(state, host, path);
    if (!state.Cues.empty()) state.Cues.Index();
    const double load = CpuSeconds() - t;
    if (peakKnown) peak = std::max(peak, StatusBytes("VmHWM") - before);
    t = CpuSeconds();
    benchmark::DoNotOptimize(ScanLines(path));
    const double scan = CpuSeconds() - t;
    loads.push_back(load);
    scans.push_back(scan);
    ratios.push_back(load / scan);
  }
  const double file = static_cast<double>(bytes.size());

  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * bytes.size()));
  bench.counters["file_MB"] = file / 1e6;
  bench.counters["bytes/cue"] = static_cast<double>(state.Cues.MemoryBytes()) / static_cast<double>(cues);
  bench.counters["load_ms"] = Median(loads) * 1e3;
  bench.counters["scan_ms"] = Median(scans) * 1e3;
  bench.counters["ratio_to_scan"] = Median(ratios);
  bench.counters["held/file"] = static_cast<double>(HeldBytes(state)) / file;
  if (peak > 0) bench.counters["peak/file"] = static_cast<double>(peak) / file;
}

// Each fixture is made and written once per run.
#define QV_LOAD_BENCH_OF(Name, file, make, count)           \
  void Name(benchmark::State& s) {                          \
    static const std::string bytes = make;                  \
    static const std::string path = WriteFixture(file, bytes); \
    LoadFile(s, path, bytes, count);                        \
  }
#define QV_LOAD_BENCH(Name, file, make) QV_LOAD_BENCH_OF(Name, file, make, kCues)
QV_LOAD_BENCH(BM_LoadMicroDvd, "bench.sub", MicroDvd())
QV_LOAD_BENCH(BM_LoadSubRip, "bench.srt", SubRip())
QV_LOAD_BENCH(BM_LoadSubStationAlpha, "bench.ssa", SubStation())
QV_LOAD_BENCH(BM_LoadSubViewer, "bench-viewer.sub", SubViewer())
QV_LOAD_BENCH(BM_LoadTmPlayer, "bench.txt", TmPlayer())
QV_LOAD_BENCH(BM_LoadWebVtt, "bench.vtt", WebVtt())
QV_LOAD_BENCH(BM_LoadSubRipUtf16, "bench-utf16.srt", Utf16(SubRip()))
// The same files with LF line ends, and with a UTF-8 mark.
QV_LOAD_BENCH(BM_LoadMicroDvdLf, "bench-lf.sub", WithLf(MicroDvd()))
QV_LOAD_BENCH(BM_LoadSubRipLf, "bench-lf.srt", WithLf(SubRip()))
QV_LOAD_BENCH(BM_LoadSubStationAlphaLf, "bench-lf.ssa", WithLf(SubStation()))
QV_LOAD_BENCH(BM_LoadSubViewerLf, "bench-viewer-lf.sub", WithLf(SubViewer()))
QV_LOAD_BENCH(BM_LoadTmPlayerLf, "bench-lf.txt", WithLf(TmPlayer()))
QV_LOAD_BENCH(BM_LoadSubRipUtf16Lf, "bench-utf16-lf.srt", Utf16(WithLf(SubRip())))
QV_LOAD_BENCH(BM_LoadSubRipMarkLf, "bench-mark-lf.srt", "\xEF\xBB\xBF" + WithLf(SubRip()))
// A file of 10,000 cues (1.5 MB) whose texts end just under 1 MiB.
constexpr int kMidCues = 10000;
QV_LOAD_BENCH_OF(BM_LoadSubStationAlphaMid, "bench-mid.ssa", SubStation(kMidCues), kMidCues)

BENCHMARK(BM_LoadMicroDvd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubRip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubStationAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubViewer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTmPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWebVtt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubRipUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMicroDvdLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubRipLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubStationAlphaLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubViewerLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTmPlayerLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubRipUtf16Lf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubRipMarkLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSubStationAlphaMid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
