// "&Load Subtitle ..." and "Change Subtitle Language", and the engine's
// loader run for the main window.
#include <QFileDialog>
#include <QFileSystemModel>
#include <functional>
#include <string_view>
#include <utility>

#include "charset_detect.h"
#include "loader.h"
#include "main_window.h"

namespace {
void ShowEveryFile(QFileDialog& dialog) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return;
  model->setNameFilters({"*"});
  QObject::connect(&dialog, &QFileDialog::filterSelected, model, [model] { model->setNameFilters({"*"}); });
}

// Tells one cue list's content from another's.
size_t Fingerprint(const CueList& cues) {
  size_t h = std::hash<size_t>()(cues.size());
  for (size_t i = 0; i < cues.size(); ++i) {
    const size_t parts[] = {std::hash<std::string_view>()(cues.Text(i)), static_cast<size_t>(cues.StartTime(i)),
                            static_cast<size_t>(cues.EndTime(i))};
    for (size_t part : parts) h = h * 1000003u ^ part;
  }
  return h;
}
}  // namespace

void TfmMain::LoadSubtitle(const std::string& name) {
  // Found before the load, so that ticks running under its message boxes
  // already show the new cues in their own character set. A file that
  // cannot be read keeps the answer of the cues that stay.
  std::string codePage = SubtitleCodePageOfFile(name);
  if (codePage.empty()) {
    ::LoadSubtitle(subtitles_, *this, name);
    return;
  }
  const size_t before = Fingerprint(subtitles_.Cues);
  std::string previous = std::exchange(subtitleCodePage_, std::move(codePage));
  ::LoadSubtitle(subtitles_, *this, name);
  // A file of no known layout leaves the cues as they were: they keep the
  // character set they were shown in.
  if (Fingerprint(subtitles_.Cues) == before) subtitleCodePage_ = std::move(previous);
}

void TfmMain::LoadSubtitle1Click() {
  QFileDialog OpenDialog2(this, "Load Subtitle");
  OpenDialog2.setObjectName("OpenDialog2");
  OpenDialog2.setFileMode(QFileDialog::ExistingFile);
  OpenDialog2.setNameFilter("Subtitle Files(*.*)");
  OpenDialog2.setOption(QFileDialog::DontUseNativeDialog);
  // "*.*" means every file here, also one without an extension; Qt's own
  // pattern would want a dot in the name.
  ShowEveryFile(OpenDialog2);
  if (OpenDialog2.exec() != QDialog::Accepted) return;
  const QStringList chosen = OpenDialog2.selectedFiles();
  if (chosen.isEmpty()) return;
  // The path exactly as chosen: on this file system another letter case
  // names another file.
  LoadSubtitle(chosen.first().toStdString());
}

void TfmMain::ChangeSubtitleLanguage1Click() {
  // A copy: the load replaces SubtitleFile.
  const std::string name = subtitles_.SubtitleFile;
  LoadSubtitle(name);
}
