// The idle handler: enables the movie commands by the state of the movie.
#include <QAction>
#include <QTimer>

#include "movie_rules.h"
#include "main_window.h"

namespace {

void Enable(QAction* command, bool enabled) {
  if (command) command->setEnabled(enabled);
}

}  // namespace

void TfmMain::ApplicationEvents1Idle() {
  const MovieCommandStates s = CommandStatesFor(playback_.HasMovie(), tmMovie && tmMovie->isActive(),
                                                playback_.MovieLength(), subtitles_.BitmapMode);
  Enable(PlayFile1, s.PlayFile);
  Enable(tbtnOpenFile, s.PlayFile);
  Enable(Play1, s.Play);
  Enable(tbtnPlay, s.Play);
  Enable(Pause1, s.Pause);
  Enable(tbtnPause, s.Pause);
  Enable(Stop1, s.Stop);
  Enable(tbtnStop, s.Stop);
  for (QAction* view : {NN1, NN2, NN3, tbtnNN1, tbtnNN2, tbtnNN3}) Enable(view, s.View);
  Enable(ContinuedPlayFile1, s.ContinuedPlayFile);
  Enable(ChangeSubtitleLanguage1, s.ChangeSubtitleLanguage);
}
