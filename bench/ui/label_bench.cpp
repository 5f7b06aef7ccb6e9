// The subtitle label's caption: a new text (markup read, styled lines built)
// against the same text again, which the position tick gives on nine ticks
// of ten and which must cost nothing beyond the comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "program_application.h"
#include "subtitle_label.h"

namespace {

const QString kTexts[] = {
    QStringLiteral("<i>Subtitle number 1234</i>\r\nwith <font color=\"#FFFF00\">a second</font> line"),
    QStringLiteral("{\\an8}{\\i1}Subtitle number 1235{\\i0}\r\nwith {\\c&H00FFFF&}a second{\\c} line"),
};

void BM_LabelNewCaption(benchmark::State& state) {
  SubtitleLabel label;
  int i = 0;
  for (auto _ : state) {
    label.setCaption(kTexts[i]);
    i ^= 1;
  }
}
BENCHMARK(BM_LabelNewCaption)->Unit(benchmark::kNanosecond);

void BM_LabelSameCaption(benchmark::State& state) {
  SubtitleLabel label;
  label.setCaption(kTexts[0]);
  // A fresh copy each time, as the tick makes one from the cue.
  const std::string cue = kTexts[0].toStdString();
  for (auto _ : state) label.setCaption(QString::fromStdString(cue));
}
BENCHMARK(BM_LabelSameCaption)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ProgramApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
