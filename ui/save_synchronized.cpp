// Subtitle > "Save Synchronized Subtitle As...": the loaded subtitle written
// with the timing the player shows it with (offset, rate, frame scale), in
// its own layout and encoding; a bitmap set as a retimed .idx beside its
// pictures. A file that exists is replaced only when the user says so.
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "file_match.h"
#include "file_name.h"
#include "main_window.h"
#include "retime.h"
#include "save_synchronized_rules.h"

namespace {

// "Film.srt already exists. Replace it?" for the files of a save that exist;
// true when none does or the user answers Yes.
bool MayReplace(QWidget* owner, const std::vector<std::string>& files) {
  QStringList existing;
  for (const std::string& file : files)
    if (QFileInfo::exists(QString::fromStdString(file))) existing << QFileInfo(QString::fromStdString(file)).fileName();
  if (existing.isEmpty()) return true;
  const QString text = existing.size() == 1
                           ? QStringLiteral("%1 already exists.\nReplace it?").arg(existing.first())
                           : QStringLiteral("%1 already exist.\nReplace them?").arg(existing.join(QStringLiteral(" and ")));
  QMessageBox box(QMessageBox::Question, QStringLiteral("Save Synchronized Subtitle As"), text,
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.setObjectName(QStringLiteral("ReplaceBox"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

void TfmMain::SaveSynchronized1Click() {
  const std::string source = subtitles_.SubtitleFile;
  const bool bitmapSet = subtitles_.BitmapMode;
  if (source.empty() || (!bitmapSet && subtitles_.Cues.empty())) {
    ShowMessage({"Load a subtitle first.", "Save Synchronized Subtitle As", MessageIcon::Information, true});
    return;
  }
  std::string sourceIdx, sourceSub;
  if (bitmapSet) {
    sourceIdx = FindFileIgnoringCase(ChangeFileExt(source, ".idx"));
    sourceSub = FindFileIgnoringCase(ChangeFileExt(source, ".sub"));
  }

  QFileDialog SaveDialog1(this, QStringLiteral("Save Synchronized Subtitle As"));
  SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1.setFileMode(QFileDialog::AnyFile);
  // The question about an existing file is ours: it names every file the
  // save replaces (an idx/sub set has two).
  SaveDialog1.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  const QFileInfo suggested(QString::fromStdString(SynchronizedNameFor(bitmapSet ? sourceIdx : source, bitmapSet)));
  SaveDialog1.setDirectory(suggested.absolutePath());
  SaveDialog1.selectFile(suggested.fileName());
  if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty()) return;
  const std::string chosen = SaveDialog1.selectedFiles().first().toStdString();

  const std::vector<std::string> files = FilesToWrite(chosen, bitmapSet, std::string(ExtractFileExt(sourceSub)));
  if (!MayReplace(this, files)) return;
  const Retiming timing = playback_.CurrentRetiming();
  if (bitmapSet)
    WriteRetimedSet(sourceIdx, sourceSub, files.front(), timing);
  else
    WriteRetimed(source, files.front(), timing);
  SetStatusText(kDriftHintLine, QStringLiteral("Saved %1").arg(QFileInfo(QString::fromStdString(files.front())).fileName()));
}
