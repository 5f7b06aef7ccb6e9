// Playback: opening and driving a movie, the position tick, the subtitle
// frame rate and the synchronisation dialog's command. It keeps its state
// (PlaybackState) and drives the controls its window hands over; the window
// reaches it through the window's own commands (ui/main_window.h).
#pragma once

#include <QPointer>
#include <QStringList>
#include <cstdint>

#include "playback_host.h"
#include "playback_state.h"

class AutoSyncPanel;
class QAction;
class TfmSynchronize;

class PlaybackHandler {
 public:
  explicit PlaybackHandler(PlaybackHost& host) : host_(host) {}
  PlaybackHandler(const PlaybackHandler&) = delete;
  PlaybackHandler& operator=(const PlaybackHandler&) = delete;

  // The controls, once the window has made them.
  void UseControls(const PlaybackControls& controls) { controls_ = controls; }
  PlaybackState& State() { return state_; }
  const PlaybackState& State() const { return state_; }
  PlaybackHost& Host() { return host_; }
  const PlaybackControls& Controls() const { return controls_; }

  // ---- movie control: playback/movie_control.cpp ----
  void OpenMovie();
  void StartMovie();
  void AutoLoadSubtitle();
  void PlayFile();           // Movie > Play File ...
  void ContinuedPlayFile();  // Movie > Continued Play File ...
  void DropFiles(const QStringList& files);
  void Play();
  void Pause();
  void Stop();
  // ---- the commands enabled by the state of the movie: playback/idle_handler.cpp ----
  void EnableCommands();
  // ---- the position tick: playback/position_tick.cpp ----
  void Tick();
  // ---- frame rate and synchronisation: playback/frame_rate.cpp ----
  void ChooseFrameRate(QAction* sender);  // one of the Subtitle FrameRate items
  void FrameRateBackToMovie();
  // The dialog's offset reaches the state whenever it changes.
  void UseSynchronizeDialog(TfmSynchronize* dialog);
  void ShowSynchronizeDialog();
  // ---- automatic synchronisation: playback/auto_sync_command.cpp ----
  // Subtitle > Synchronize Automatically: the dialog, fitting at once.
  void SynchronizeAutomatically();
  // Ends a fit in progress (the movie closed, another subtitle loaded).
  void StopAutoSync();

 private:
  void ShowFrameRateChoice(int tag);
  void UseAutoSync(TfmSynchronize& dialog);

  PlaybackHost& host_;
  PlaybackControls controls_;
  PlaybackState state_;
  QPointer<TfmSynchronize> synchronize_;
  QPointer<AutoSyncPanel> autoSync_;  // the dialog's "Automatic" row
};
