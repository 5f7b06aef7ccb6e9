// From a command line naming a movie to that movie's first frame on screen:
// `quorvex MOVIE` and, as the yardstick, `mpv MOVIE` on the same file, the two
// taking turns in every iteration. The movie is a plain magenta picture; the
// screen is read through the X server (GetImage of the root window) until a
// block of magenta the size of half the picture shows. The argument is the
// number of cues of a SubRip file named like the movie beside it (0: none),
// written in an 8-bit character set, so that its character set is looked for
// too. Needs an X display; without one it runs itself under
// scripts/with-display.sh. QV_STARTUP_PROGRAM, when set, names the program
// timed in place of this build's quorvex (another build, to compare).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;
constexpr int kStride = 2;  // every second pixel of every second row is read

class Screen {
 public:
  Screen() {
    connection_ = xcb_connect(nullptr, nullptr);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  }
  ~Screen() { xcb_disconnect(connection_); }
  bool Ok() const { return !xcb_connection_has_error(connection_) && screen_ && screen_->root_depth == 24; }

  // Read pixels of the screen close to magenta.
  int MagentaSamples() {
    const int w = screen_->width_in_pixels, h = screen_->height_in_pixels;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, 0, 0, w, h, ~0u), nullptr);
    if (!image) return 0;
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    int count = 0;
    for (int y = 0; y < h; y += kStride) {
      for (int x = 0; x < w; x += kStride) {
        const int at = (y * w + x) * 4;  // B, G, R, unused
        if (at + 2 >= length) break;
        if (data[at] > 200 && data[at + 1] < 60 && data[at + 2] > 200) ++count;
      }
    }
    std::free(image);
    return count;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

bool FirstFrameShown(Screen& screen) {
  return screen.MagentaSamples() >= kMovieWidth * kMovieHeight / (kStride * kStride) / 2;
}

pid_t Start(const std::vector<std::string>& argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The players' own chatter would drown the results.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Starts the command and returns the seconds until the first frame shows
// (nullopt after 20 s); the player is ended and its picture gone afterwards.
std::optional<double> TimeToFirstFrame(Screen& screen, const std::vector<std::string>& argv) {
  const auto start = Clock::now();
  const pid_t pid = Start(argv);
  std::optional<double> seconds;
  while (Clock::now() - start < std::chrono::seconds(20)) {
    if (FirstFrameShown(screen)) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    // A pause between reads leaves the (shared) processors to the player.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  const auto gone = Clock::now();
  while (screen.MagentaSamples() > 0 && Clock::now() - gone < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return seconds;
}

bool HaveMpv() { return std::system("command -v mpv >/dev/null 2>&1") == 0; }

// Cues of two lines each, every two seconds, with Latin-1 letters.
bool WriteSubtitle(const fs::path& path, int cues) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  for (int i = 0; i < cues; ++i) {
    const int start = i * 2000;
    const int end = start + 1500;
    std::fprintf(file, "%d\r\n%02d:%02d:%02d,%03d --> %02d:%02d:%02d,%03d\r\nLigne %d, caf\xe9 cr\xe8me\r\n"
                 "<i>d\xe9j\xe0 vu</i> num\xe9ro %d\r\n\r\n",
                 i + 1, start / 3600000, start / 60000 % 60, start / 1000 % 60, start % 1000, end / 3600000,
                 end / 60000 % 60, end / 1000 % 60, end % 1000, i, i);
  }
  return std::fclose(file) == 0;
}

fs::path MakeMovie() {
  const fs::path folder = fs::temp_directory_path() / ("qv_first_frame_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path movie = folder / "magenta.avi";
  const std::string make = "ffmpeg -loglevel error -y -f lavfi -i color=c=0xff00ff:size=" +
                           std::to_string(kMovieWidth) + "x" + std::to_string(kMovieHeight) +
                           ":rate=25:duration=10 -c:v mpeg4 -q:v 3 '" + movie.string() + "'";
  if (std::system(make.c_str()) != 0) return {};
  return movie;
}

void BM_CommandLineToFirstFrame(benchmark::State& state) {
  Screen screen;
  if (!screen.Ok()) {
    state.SkipWithError("no 24-bit X display");
    return;
  }
  const fs::path movie = MakeMovie();
  if (movie.empty()) {
    state.SkipWithError("ffmpeg could not make the movie");
    return;
  }
  const int cues = static_cast<int>(state.range(0));
  if (cues > 0 && !WriteSubtitle(fs::path(movie).replace_extension(".srt"), cues)) {
    state.SkipWithError("could not write the subtitle");
    return;
  }
  const char* other = std::getenv("QV_STARTUP_PROGRAM");
  const std::vector<std::string> ours = {other && *other ? other : QUORVEX_EXE, movie.string()};
  const std::vector<std::string> mpv = {"mpv", "--no-config", "--really-quiet", movie.string()};
  const bool withMpv = HaveMpv();
  if (!withMpv) std::fprintf(stderr, "mpv is not installed (bench/startup/run.sh installs it): no yardstick\n");
  // One untimed start of each: files and libraries in the page cache.
  TimeToFirstFrame(screen, ours);
  if (withMpv) TimeToFirstFrame(screen, mpv);

  std::vector<double> oursTimes, mpvTimes;
  for (auto _ : state) {
    const auto a = TimeToFirstFrame(screen, ours);
    if (!a) {
      state.SkipWithError("quorvex showed no frame within 20 s");
      break;
    }
    state.SetIterationTime(*a);
    oursTimes.push_back(*a * 1000);
    if (withMpv) {
      const auto b = TimeToFirstFrame(screen, mpv);
      if (!b) {
        state.SkipWithError("mpv showed no frame within 20 s");
        break;
      }
      mpvTimes.push_back(*b * 1000);
    }
  }
  fs::remove_all(movie.parent_path());
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto best = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); };
  state.counters["quorvex_median_ms"] = median(oursTimes);
  state.counters["quorvex_best_ms"] = best(oursTimes);
  state.counters["mpv_median_ms"] = median(mpvTimes);
  state.counters["mpv_best_ms"] = best(mpvTimes);
  if (!mpvTimes.empty()) state.counters["ratio_quorvex_to_mpv"] = median(oursTimes) / median(mpvTimes);
}
BENCHMARK(BM_CommandLineToFirstFrame)
    ->ArgName("subtitle_cues")
    ->Arg(0)
    ->Arg(2000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::string command = std::string("bash '") + WITH_DISPLAY_SCRIPT + "'";
    for (int i = 0; i < argc; ++i) command += std::string(" '") + argv[i] + "'";
    return std::system(command.c_str()) == 0 ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
