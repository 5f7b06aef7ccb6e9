// The subtitle label's caption: a new text (markup read, styled lines built)
// against the same text again, which the position tick gives on nine ticks
// of ten and which must cost nothing beyond the comparison.
#include <benchmark/benchmark.h>

#include <QImage>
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

// Painting a three-line caption at a full-screen size in a strip too short
// for it, which is drawn smaller until it fits: after a new caption, and
// again with nothing changed (an exposure, the full-screen strip shown again).
void BM_LabelPaint(benchmark::State& state) {
  const bool sameCaption = state.range(0) != 0;
  SubtitleLabel label;
  QFont font = label.font();
  font.setPixelSize(40);
  label.setFont(font);
  label.resize(1280, 60);
  QImage target(label.size(), QImage::Format_RGB32);
  const QString texts[] = {
      QStringLiteral("A line long enough to wrap once in a strip this narrow, and more words after it\r\n"
                     "<i>with a second line</i>\r\nand a third one"),
      QStringLiteral("Another line long enough to wrap once in a strip this narrow, with more words\r\n"
                     "<i>with a second line</i>\r\nand a third one"),
  };
  int i = 0;
  label.setCaption(texts[0]);
  for (auto _ : state) {
    if (!sameCaption) label.setCaption(texts[i ^= 1]);
    label.render(&target);
  }
}
BENCHMARK(BM_LabelPaint)->Arg(0)->Arg(1)->ArgName("same_caption")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ProgramApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
