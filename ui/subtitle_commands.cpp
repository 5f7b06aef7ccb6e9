// "&Load Subtitle ..." and "Change Subtitle Language", and the engine's
// loader run for the main window.
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <functional>
#include <optional>
#include <string_view>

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

void TfmMain::TextFileRead(std::string_view bytes) {
  // Found from the bytes the loader read, before the reader runs, so that
  // ticks running under its message boxes already show the new cues in
  // their own character set.
  subtitleCodePage_ = SubtitleCodePageOf(bytes);
}

namespace {
// The store as the program starts: no subtitle loaded yet. Only a load into
// it can take a read made ahead from an empty store of its own.
bool NothingLoaded(const SubtitleState& state) {
  return state.SubtitleFile.empty() && !state.BitmapMode && !state.TimeBased && state.Cues.size() == 0 &&
         state.RawLines.empty();
}
}  // namespace

void TfmMain::ReadSubtitleAhead(const std::string& name) {
  if (NothingLoaded(subtitles_)) {
    readAhead_.Start(name);
  } else {
    readAhead_.Drop();
  }
}

// What the loader did on the reading thread, done to the window's store: the
// store is the one the reader filled (the rates and the name are the
// window's), the character set found, the message boxes shown, the error
// raised; then the load ends as the loader ends it.
void TfmMain::TakeSubtitleRead(SubtitleReadResult& read) {
  SubtitleState filled = std::move(read.state);
  filled.FrameRate = subtitles_.FrameRate;
  filled.MovieFrameRate = subtitles_.MovieFrameRate;
  filled.SubtitleFile = subtitles_.SubtitleFile;
  subtitles_ = std::move(filled);
  subtitles_.ResetCache();
  if (read.codePage) subtitleCodePage_ = *read.codePage;
  for (const MessageBoxRequest& box : read.messages) ShowMessage(box);
  if (read.error) std::rethrow_exception(read.error);
  subtitles_.SubtitleFile = read.name;
  subtitles_.SetFrameRate(subtitles_.MovieFrameRate);
  FrameRateBackToMovie();
}

void TfmMain::LoadSubtitle(const std::string& name) {
  std::optional<SubtitleReadResult> read = readAhead_.Take(name);
  if (read && (read->bitmapSet || !NothingLoaded(subtitles_))) read.reset();
  playback_.StopAutoSync();
  // A load that leaves the cues as they were (no known layout, a file that
  // cannot be read, an error before the first cue) keeps the character set
  // they were shown in, whichever way it ends.
  struct KeepPageOfUnchangedCues {
    TfmMain& window;
    size_t before;
    std::string previous;
    ~KeepPageOfUnchangedCues() {
      if (Fingerprint(window.subtitles_.Cues) == before) window.subtitleCodePage_ = std::move(previous);
    }
  } keep{*this, Fingerprint(subtitles_.Cues), subtitleCodePage_};
  if (read) {
    TakeSubtitleRead(*read);
  } else {
    ::LoadSubtitle(subtitles_, *this, name);
  }
  // Marks made on the cues before are gone; the new ones may drift.
  playback_.SubtitleLoaded();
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
  // Subtitles lie beside their movie: the dialog starts in its folder.
  if (Playback().HasMovie()) OpenDialog2.setDirectory(QFileInfo(QString::fromStdString(Playback().MovieFile())).absolutePath());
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
