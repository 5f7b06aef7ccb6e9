// Reading the markup of one cue for the display (what a tick that changes the
// cue costs the parser), for a plain cue and a styled cue of each family.
#include <benchmark/benchmark.h>

#include <string>

#include "markup.h"

namespace {

const char* const kCues[] = {
    "Subtitle number 1234\r\nwith a second line",
    "<i>Subtitle number 1234</i>\r\nwith <font color=\"#FFFF00\">a second</font> line",
    "{\\an8}{\\i1}Subtitle number 1234{\\i0}\r\nwith {\\c&H00FFFF&}a second{\\c} line",
    "{Y:i}{c:$00FFFF}Subtitle number 1234\r\n{y:b}with a second line",
    "Tom && Jerry: <b>&Run</b>, {\\b1}run{\\b0}!\r\n<u>Now</u> & <s>then</s>",
    "<v Roger><c.loud>Subtitle number 1234</c></v>\r\nwith <i>a second</i> &amp; <00:00:01.500>line",
};
const char* const kNames[] = {"plain", "subrip", "substation", "microdvd", "mixed", "webvtt"};

void BM_ParseMarkup(benchmark::State& state) {
  const char* cue = kCues[state.range(0)];
  for (auto _ : state) {
    StyledText styled = ParseMarkup(cue);
    ApplyMnemonics(styled);
    benchmark::DoNotOptimize(styled);
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_ParseMarkup)->DenseRange(0, 5)->Unit(benchmark::kNanosecond);

// A 64 KiB line of marks that never close ("{\\", "{y:", "<font color=\"",
// "<i   ", "<v ", "&#x00000000", "<00:00:01.5"): the parser stays linear in the
// line's length.
void BM_ParseUnclosedMarks(benchmark::State& state) {
  const char* const marks[] = {"{\\", "{y:", "<font color=\"", "<i   ", "<v ", "&#x00000000", "<00:00:01.5"};
  const std::string mark = marks[state.range(0)];
  std::string line;
  while (line.size() < 65536) line += mark;
  for (auto _ : state) {
    StyledText styled = ParseMarkup(line);
    ApplyMnemonics(styled);
    benchmark::DoNotOptimize(styled);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ParseUnclosedMarks)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
