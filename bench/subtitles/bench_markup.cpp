// Reading the markup of one cue for the display (what a tick that changes the
// cue costs the parser), for a plain cue and a styled cue of each family.
#include <benchmark/benchmark.h>

#include "markup.h"

namespace {

const char* const kCues[] = {
    "Subtitle number 1234\r\nwith a second line",
    "<i>Subtitle number 1234</i>\r\nwith <font color=\"#FFFF00\">a second</font> line",
    "{\\an8}{\\i1}Subtitle number 1234{\\i0}\r\nwith {\\c&H00FFFF&}a second{\\c} line",
    "{Y:i}{c:$00FFFF}Subtitle number 1234\r\n{y:b}with a second line",
    "Tom && Jerry: <b>&Run</b>, {\\b1}run{\\b0}!\r\n<u>Now</u> & <s>then</s>",
};
const char* const kNames[] = {"plain", "subrip", "substation", "microdvd", "mixed"};

void BM_ParseMarkup(benchmark::State& state) {
  const char* cue = kCues[state.range(0)];
  for (auto _ : state) {
    StyledText styled = ParseMarkup(cue);
    ApplyMnemonics(styled);
    benchmark::DoNotOptimize(styled);
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_ParseMarkup)->DenseRange(0, 4)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
