// The idle handler: enables the movie commands by the state of the movie.
#include <QAction>
#include <QTimer>

#include "movie_rules.h"
#include "playback_handler.h"

namespace {

// Skips commands the window has not made, so a null control is left alone.
void Enable(QAction* command, bool enabled) {
  if (command) command->setEnabled(enabled);
}

template <size_t N>
void Enable(QAction* const (&commands)[N], bool enabled) {
  for (QAction* command : commands) Enable(command, enabled);
}

}  // namespace

void PlaybackHandler::EnableCommands() {
  const PlaybackControls& c = controls_;
  // Running means the position tick is active, so Pause, Stop and View follow the timer. Continued
  // Play File needs a nonzero movie length, and language change needs bitmap mode.
  const MovieCommandStates s = CommandStatesFor(state_.HasMovie(), c.Tick && c.Tick->isActive(),
                                                state_.MovieLength(), host_.Subtitles().BitmapMode);
  Enable(c.PlayFile, s.PlayFile);
  Enable(c.Play, s.Play);
  Enable(c.Pause, s.Pause);
  Enable(c.Stop, s.Stop);
  Enable(c.View, s.View);
  Enable(c.ContinuedPlayFile, s.ContinuedPlayFile);
  Enable(c.ChangeSubtitleLanguage, s.ChangeSubtitleLanguage);
}
