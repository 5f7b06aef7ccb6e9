// "&Load Subtitle ..." and "Change Subtitle Language", and the engine's
// loader run for the main window.
#include <QFileDialog>
#include <QFileSystemModel>

#include "loader.h"
#include "main_window.h"

namespace {
void ShowEveryFile(QFileDialog& dialog) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return;
  model->setNameFilters({"*"});
  QObject::connect(&dialog, &QFileDialog::filterSelected, model, [model] { model->setNameFilters({"*"}); });
}
}  // namespace

void TfmMain::LoadSubtitle(const std::string& name) { ::LoadSubtitle(*this, *this, name); }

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
  const std::string name = SubtitleFile;
  LoadSubtitle(name);
}
