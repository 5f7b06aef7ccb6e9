// Feeds arbitrary bytes through the bitmap-subtitle library as an idx/sub
// pair: the input up to the first "\n--sub--\n" is the .idx, the rest the
// .sub. Then every language is chosen, pictures are asked for at a spread of
// times and every byte handed out is read. Any crash or sanitizer report is
// a finding.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <string_view>

#include "libraries.h"
#include "work_folder.h"

using namespace fuzz_support;

namespace {

constexpr std::string_view kSubMark = "\n--sub--\n";

// Reads every pixel byte the library hands out, so that a buffer shorter
// than its rectangle shows as an out-of-bounds read.
void ReadPicture() {
  uint8_t* pixels = nullptr;
  int32_t rect[4] = {0, 0, 0, 0};
  GetDataPointer(&pixels, rect);
  const int64_t w = static_cast<int64_t>(rect[2]) - rect[0];
  const int64_t h = static_cast<int64_t>(rect[3]) - rect[1];
  if (w < 0 || h < 0) std::abort();
  if (w * h == 0) return;
  if (pixels == nullptr) std::abort();
  volatile unsigned sum = 0;
  for (int64_t i = 0; i < w * h * 4; ++i) sum = sum + pixels[i];
  // The caller overwrites colours in place; the next hand-out is whole again.
  pixels[0] ^= 0xFF;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeWorkFolder("qv-fuzz-vobsub");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t mark = input.find(kSubMark);
  const std::string_view idx = input.substr(0, mark);
  const std::string_view sub = mark == std::string_view::npos ? std::string_view() : input.substr(mark + kSubMark.size());
  const std::string base = WorkFolder() + "/set";
  WriteBytes(base + ".idx", idx);
  WriteBytes(base + ".sub", sub);

  LoadVobSubFile(base.c_str());
  const int32_t highest = GetLangNum();
  if (highest > 31) std::abort();  // only the 32 substreams can be offered
  char name[256];
  for (int32_t lang = -1; lang <= highest + 1; ++lang) {
    GetLangName(lang, name);
    bool terminated = false;
    for (char c : name) terminated = terminated || c == '\0';
    if (!terminated) std::abort();
  }
  for (int32_t lang = -1; lang <= highest; ++lang) {
    SetCurrentLang(lang);
    // The picture times: in order, none ending before it starts, and no more
    // written than the room given.
    const int32_t pictures = GetPictureTimes(nullptr, 0);
    std::vector<int32_t> times(2 * static_cast<size_t>(pictures) + 2, 7);
    if (GetPictureTimes(times.data(), pictures) != pictures || times[times.size() - 1] != 7) std::abort();
    for (int32_t i = 0; i < pictures; ++i)
      if (times[2 * i + 1] < times[2 * i] || (i > 0 && times[2 * i] < times[2 * i - 2])) std::abort();
    for (int32_t ms = -1000; ms <= 12000; ms += 250) {
      if (!(GetFrame(ms) & 0xFF)) continue;
      const int32_t number = GetCurrentIndex();
      if (GetCurrentIndex() != number) std::abort();
      ReadPicture();
      ReadPicture();
    }
    GetFrame(INT32_MAX);
    GetFrame(INT32_MIN);
  }
  return 0;
}
