// Speed of the bitmap-subtitle library on generated idx/sub sets:
//  - GetFrame for a time whose picture is already current (target < 1 us),
//  - GetFrame when a new picture becomes current, which decodes it (target < 2 ms),
//  - GetDataPointer, which hands out a fresh copy of the picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "libraries.h"
#include "vobsub_writer.h"

namespace {

using namespace qv::media;

// A subtitle-like picture: two text lines of short opaque strokes with an
// outline colour on a transparent 720 x 100 area.
VobSubPicture TextLikePicture(int64_t timestampMs) {
  VobSubPicture p;
  p.x = 0;
  p.y = 470;
  p.width = 720;
  p.height = 100;
  p.indices.assign(static_cast<size_t>(p.width) * p.height, 0);
  for (int y = 0; y < p.height; ++y) {
    const bool textRow = (y % 50) >= 8 && (y % 50) < 42;
    if (!textRow) continue;
    for (int x = 60; x < 660; ++x) {
      const int cell = (x * 7 + y * 3) % 23;
      p.indices[static_cast<size_t>(y) * p.width + x] = cell < 3 ? 2 : cell < 9 ? 1 : cell < 11 ? 3 : 0;
    }
  }
  p.colors = {0, 1, 12, 13};
  p.alpha = {0, 15, 15, 8};
  p.timestampMs = timestampMs;
  p.stopDate = 264;
  return p;
}

// Writes a set with pictures every 4 s (each shown 3 s) once per process.
const std::string& SetPath(bool noisy) {
  static const std::string base = (std::filesystem::temp_directory_path() /
                                   ("bench-pashti-" + std::to_string(::getpid()))).string();
  static const std::string paths[2] = {base + "-text", base + "-noisy"};
  static bool written[2] = {false, false};
  const int k = noisy ? 1 : 0;
  if (!written[k]) {
    VobSubRecipe recipe;
    recipe.palette = TestPalette();
    VobSubLanguage en;
    for (int i = 0; i < 50; ++i) {
      VobSubPicture p = noisy ? NoisyPicture(0, 470, 720, 100, static_cast<uint32_t>(i + 1)) : TextLikePicture(0);
      p.timestampMs = 1000 + 4000 * i;
      p.stopDate = 264;
      en.pictures.push_back(p);
    }
    recipe.languages = {en};
    WriteVobSubSet(paths[k], recipe);
    written[k] = true;
  }
  return paths[k];
}

void LoadSet(benchmark::State& state, bool noisy) {
  if (LoadVobSubFile(SetPath(noisy).c_str()) != 1) state.SkipWithError("set did not load");
  SetCurrentLang(0);
}

void BM_GetFrameSamePicture(benchmark::State& state) {
  LoadSet(state, false);
  GetFrame(1500);
  int32_t ms = 1500;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetFrame(ms));
    benchmark::DoNotOptimize(GetCurrentIndex());
    ms = ms == 1500 ? 1600 : 1500;
  }
}
BENCHMARK(BM_GetFrameSamePicture);

void BM_GetFrameBetweenPictures(benchmark::State& state) {
  LoadSet(state, false);
  int32_t ms = 4200;  // after the first picture's end, before the second
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetFrame(ms));
    ms = ms == 4200 ? 4300 : 4200;
  }
}
BENCHMARK(BM_GetFrameBetweenPictures);

// Every call lands on the other of two pictures, so every call decodes.
void BM_DecodePicture(benchmark::State& state) {
  const bool noisy = state.range(0) != 0;
  LoadSet(state, noisy);
  int32_t ms = 1500;
  for (auto _ : state) {
    if (GetFrame(ms) != 1) state.SkipWithError("no picture due");
    ms = ms == 1500 ? 5500 : 1500;
  }
  state.SetLabel(noisy ? "720x100 noise (worst case)" : "720x100 two text lines");
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GetDataPointer(benchmark::State& state) {
  LoadSet(state, false);
  GetFrame(1500);
  uint8_t* pixels = nullptr;
  int32_t rect[4];
  for (auto _ : state) {
    GetDataPointer(&pixels, rect);
    benchmark::DoNotOptimize(pixels);
  }
  state.SetLabel(std::to_string(rect[2] - rect[0]) + "x" + std::to_string(rect[3] - rect[1]));
}
BENCHMARK(BM_GetDataPointer)->Unit(benchmark::kMicrosecond);

void BM_LoadSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadVobSubFile(SetPath(false).c_str()));
  state.SetLabel("50 pictures");
}
BENCHMARK(BM_LoadSet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (bool noisy : {false, true}) {
    std::error_code ec;
    std::filesystem::remove(SetPath(noisy) + ".idx", ec);
    std::filesystem::remove(SetPath(noisy) + ".sub", ec);
  }
  return 0;
}
