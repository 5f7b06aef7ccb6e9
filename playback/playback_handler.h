// Playback: opening and driving a movie, the position tick, the subtitle
// frame rate and the synchronisation dialog's command. It keeps its state
// (PlaybackState) and drives the controls its window hands over; the window
// reaches it through the window's own commands (ui/main_window.h).
#pragma once

#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "retime.h"

#include "playback_host.h"
#include "playback_state.h"

class AutoSyncPanel;
class ManualSyncPanel;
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
  void AutoLoadSubtitle(const std::string& name);  // the subtitle found for the movie, or the empty text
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

  // ---- the timing as a whole: playback/timing_choice.cpp ----
  // What decides where the cues fall: the offset, the rate item checked
  // (with the custom rate) and the frame-numbered cues' scale.
  struct Timing {
    int32_t OffsetMs = 0;
    int Tag = 0;
    double CustomRate = 0;
    double FrameScale = 1.0;
  };
  Timing CurrentTiming() const;
  void ApplyTiming(const Timing& timing);
  int CheckedRateTag() const;
  double RateOfTag(int tag) const;
  // How fast the subtitle's clock runs against the movie's: a cue at time t
  // shows at movie time (t - offset) x Speed().
  double Speed() const;
  // A solved speed: the working rate becomes the movie's rate times it (a
  // fixed item when one shows the same three decimals, else the custom
  // item); frame-numbered cues take it as their frame scale instead.
  void UseSpeed(double speed);
  // The timing to write into a saved subtitle.
  Retiming CurrentRetiming() const;
  // Cancel puts back the timing from before the first change that marks,
  // a fit or the drift offer made while the dialog was shown.
  void RememberTimingBefore();
  void ForgetTimingBefore() { before_.reset(); }
  bool PutBackTimingFromBefore();
  // A subtitle was loaded: marks cleared, the drift hint looked for.
  void SubtitleLoaded();
  // The rate the drift hint offers for the loaded subtitle, if any.
  std::optional<double> DriftRate() const { return driftRate_; }
  // The subtitle's cues (or pictures) in order of their starts, on the
  // subtitle's clock in milliseconds; with their texts when text.
  struct ClockCue {
    double StartMs = 0;
    double EndMs = 0;
    std::string Text;
  };
  std::vector<ClockCue> CuesOnSubtitleClock() const;
  // The movie time now, in milliseconds from the start of the first part.
  double MovieTimeNow() const;
  double MovieLengthMs() const;

 private:
  void ShowFrameRateChoice(int tag);
  void UseAutoSync(TfmSynchronize& dialog);
  void ShowCustomRate(double rate);

  PlaybackHost& host_;
  PlaybackControls controls_;
  PlaybackState state_;
  QPointer<TfmSynchronize> synchronize_;
  QPointer<AutoSyncPanel> autoSync_;  // the dialog's "Automatic" row
  QPointer<ManualSyncPanel> manualSync_;  // the dialog's marks and drift offer
  double customRate_ = 0;               // the custom item's rate; 0 before one is solved
  std::optional<Timing> before_;        // the timing Cancel puts back
  std::optional<double> driftRate_;
};
