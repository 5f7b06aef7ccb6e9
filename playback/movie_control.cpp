// Opening and driving a movie: the open dialog, dropped files, continued
// play, the subtitle named like the movie, Play, Pause and Stop.
#include <QFrame>
#include <QLocale>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include "frame_rate_rules.h"
#include "libraries.h"
#include "movie_open_dialog.h"
#include "playback_handler.h"
#include "subtitle_autoload_rules.h"
#include "tick_rules.h"
#include "user_languages.h"

namespace {

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Keeps the trailing slash: "/films/a.avi" gives "/films/", and a name without '/' gives an empty
// folder.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void PlaybackHandler::OpenMovie() {
  QPointer<QWidget> window(host_.Window());
  QPointer<MovieOpenDialog> dialog = new MovieOpenDialog(window);
  // Reopening starts the dialog in the current movie's folder.
  if (state_.HasMovie()) dialog->setDirectory(Text(FolderOf(state_.MovieFile())));
  const int result = dialog->exec();
  // The dialog's loop may have seen the window, and this with it, go away.
  if (!window || !dialog) return;
  // The selection is read before the dialog is deleted. A cancel or an empty selection leaves the
  // current movie as it was.
  const QStringList chosen = dialog->selectedFiles();
  delete dialog;
  if (result != QDialog::Accepted || chosen.isEmpty()) return;
  state_.SetMovieFile(chosen.first().toStdString());
  StartMovie();
}

void PlaybackHandler::StartMovie() {
  // A fit in progress belongs to the previous movie, so it ends first.
  StopAutoSync();
  // The subtitle named like the movie is read while the movie opens; a start
  // that ends before it is loaded drops it.
  const std::string subtitle = FirstExistingSubtitle(state_.MovieFile(), UserLanguageNames());
  if (!subtitle.empty()) host_.ReadSubtitleAhead(subtitle);
  // The guard drops the read-ahead on every exit, both on the early return below and after
  // AutoLoadSubtitle has run.
  struct DropUnloaded {
    PlaybackHost& host;
    ~DropUnloaded() { host.DropSubtitleReadAhead(); }
  } dropUnloaded{host_};
  ::PlayFile(state_.MovieFile().c_str(), controls_.MovieArea);
  host_.ForgetBitmapPicture();
  SubtitleState& subtitles = host_.Subtitles();
  int32_t milliFps = 0;
  GetFrameRate(&milliFps);
  // The player reports thousandths of a frame per second: 23976 becomes 23.976.
  subtitles.SetFrameRate(static_cast<double>(static_cast<long double>(milliFps) / 1000.0L));
  const double rate = subtitles.FrameRate;
  // A zero, negative or NaN rate fails this test; the movie is then stopped and an error is shown.
  if (!(rate > 0)) {
    host_.DropSubtitleReadAhead();
    Stop();
    host_.ShowMessage({"Can not get the frame rate of the movie", "error", MessageIcon::Error, true});
    return;
  }
  subtitles.MovieFrameRate = rate;
  // FrameRateBackToMovie clears driftRate_, so it runs before AutoLoadSubtitle, which may look for
  // the drift hint again.
  FrameRateBackToMovie();
  if (!controls_.Tick->isActive()) controls_.Tick->start();
  int32_t length = 0;
  GetDur(&length);
  state_.SetMovieLength(length);
  // The track bar spans the movie's length in the units GetDur reports.
  controls_.TrackBar->setMaximum(length);
  host_.SetStatusText(1, Text(PositionText(length, rate)));
  host_.SetStatusText(2, Text(FrameRateText(rate, DecimalSeparator())));
  int32_t width = 0;
  int32_t height = 0;
  GetVideoWH(&width, &height);
  state_.SetVideoSize(width, height);
  host_.SetStatusText(3, Text(PictureSizeText(width, height)));
  host_.FitToVideo(1.0);
  // The name found before the movie opened is reused, not searched for again.
  AutoLoadSubtitle(subtitle);
}

void PlaybackHandler::AutoLoadSubtitle() {
  AutoLoadSubtitle(FirstExistingSubtitle(state_.MovieFile(), UserLanguageNames()));
}

void PlaybackHandler::AutoLoadSubtitle(const std::string& name) {
  // With no subtitle found, one already loaded stays and is rechecked through SubtitleLoaded; with
  // neither, nothing happens.
  if (!name.empty()) {
    host_.LoadSubtitle(name);
  } else if (!host_.Subtitles().SubtitleFile.empty()) {
    SubtitleLoaded();  // the subtitle kept for this movie may drift on it
  }
}

void PlaybackHandler::PlayFile() {
  state_.StartSingleMovie();
  OpenMovie();
}

void PlaybackHandler::ContinuedPlayFile() {
  state_.ContinueAfterMovie();
  OpenMovie();
}

void PlaybackHandler::DropFiles(const QStringList& files) {
  if (files.isEmpty()) return;
  // Only the first dropped file is opened.
  state_.SetMovieFile(files.first().toStdString());
  StartMovie();
}

void PlaybackHandler::Play() {
  PlayMovie();
  // Starts the tick if Stop had stopped it, so the position is followed again.
  if (!controls_.Tick->isActive()) controls_.Tick->start();
}

void PlaybackHandler::Pause() { PauseMovie(); }

void PlaybackHandler::Stop() {
  StopAutoSync();
  // Stopping the tick also makes EnableCommands disable Pause, Stop and View, since running means
  // the tick is active.
  controls_.Tick->stop();
  StopMovie();
}
