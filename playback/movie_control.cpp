// Opening and driving a movie: the open dialog, dropped files, continued
// play, the subtitle named like the movie, Play, Pause and Stop.
#include <QFrame>
#include <QLocale>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include "frame_rate_rules.h"
#include "libraries.h"
#include "main_window.h"
#include "movie_open_dialog.h"
#include "subtitle_autoload_rules.h"
#include "tick_rules.h"
#include "user_languages.h"

namespace {

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void TfmMain::OpenMovie() {
  QPointer<TfmMain> self(this);
  QPointer<MovieOpenDialog> dialog = new MovieOpenDialog(this);
  if (playback_.HasMovie()) dialog->setDirectory(Text(FolderOf(playback_.MovieFile())));
  const int result = dialog->exec();
  // The dialog's loop may have seen the window go away.
  if (!self || !dialog) return;
  const QStringList chosen = dialog->selectedFiles();
  delete dialog;
  if (result != QDialog::Accepted || chosen.isEmpty()) return;
  playback_.SetMovieFile(chosen.first().toStdString());
  StartMovie();
}

void TfmMain::StartMovie() {
  StopAutoSync();
  PlayFile(playback_.MovieFile().c_str(), static_cast<QWidget*>(plMovie));
  bitmaps_.Forget();
  int32_t milliFps = 0;
  GetFrameRate(&milliFps);
  subtitles_.SetFrameRate(static_cast<double>(static_cast<long double>(milliFps) / 1000.0L));
  const double rate = subtitles_.FrameRate;
  if (!(rate > 0)) {
    Stop1Click();
    ShowMessage({"Can not get the frame rate of the movie", "error", MessageIcon::Error, true});
    return;
  }
  subtitles_.MovieFrameRate = rate;
  FrameRateBackToMovie();
  if (!tmMovie->isActive()) tmMovie->start();
  int32_t length = 0;
  GetDur(&length);
  playback_.SetMovieLength(length);
  tbMain->setMaximum(length);
  SetStatusText(1, Text(PositionText(length, rate)));
  SetStatusText(2, Text(FrameRateText(rate, DecimalSeparator())));
  int32_t width = 0;
  int32_t height = 0;
  GetVideoWH(&width, &height);
  playback_.SetVideoSize(width, height);
  SetStatusText(3, Text(PictureSizeText(width, height)));
  FitToVideo(1.0);
  AutoLoadSubtitle();
}

void TfmMain::AutoLoadSubtitle() {
  const std::string name = FirstExistingSubtitle(playback_.MovieFile(), UserLanguageNames());
  if (!name.empty()) LoadSubtitle(name);
}

void TfmMain::PlayFile1Click() {
  playback_.StartSingleMovie();
  OpenMovie();
}

void TfmMain::ContinuedPlayFile1Click() {
  playback_.ContinueAfterMovie();
  OpenMovie();
}

void TfmMain::DropFileTarget1Drop(const QStringList& files) {
  if (files.isEmpty()) return;
  playback_.SetMovieFile(files.first().toStdString());
  StartMovie();
}

void TfmMain::Play1Click() {
  PlayMovie();
  if (!tmMovie->isActive()) tmMovie->start();
}

void TfmMain::Pause1Click() { PauseMovie(); }

void TfmMain::Stop1Click() {
  StopAutoSync();
  tmMovie->stop();
  StopMovie();
}
