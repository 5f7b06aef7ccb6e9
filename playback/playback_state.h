// What playback keeps between commands and ticks: the movie playing and its
// picture size, where it stands in a movie split over several files
// (continued play), whether the user holds the track bar, and the
// synchronisation offset the tick adds to every lookup. Qt-free; the main
// window holds one and the handlers of playback/ change it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "tick_rules.h"

class PlaybackState {
 public:
  // The movie file as chosen or dropped; empty before the first movie.
  const std::string& MovieFile() const { return movieFile_; }
  bool HasMovie() const { return !movieFile_.empty(); }
  void SetMovieFile(std::string file) { movieFile_ = std::move(file); }

  // The picture size the movie library reported at the start of the movie.
  int32_t VideoWidth() const { return videoWidth_; }
  int32_t VideoHeight() const { return videoHeight_; }
  void SetVideoSize(int32_t width, int32_t height) {
    videoWidth_ = width;
    videoHeight_ = height;
  }

  // Frames of the earlier parts before this file, and this file's length.
  int32_t FrameOffset() const { return frameOffset_; }
  int32_t MovieLength() const { return movieLength_; }
  void SetMovieLength(int32_t frames) { movieLength_ = frames; }
  // "Play File": a movie of its own, no earlier parts.
  void StartSingleMovie() {
    frameOffset_ = 0;
    movieLength_ = 0;
  }
  // "Continued Play File": the next part starts where this one ends.
  void ContinueAfterMovie() { frameOffset_ = AddFrames(frameOffset_, movieLength_); }

  // The left button is down on the track bar: the tick leaves it alone.
  bool Seeking() const { return seeking_; }
  void SetSeeking(bool held) { seeking_ = held; }

  // The synchronisation offset in milliseconds, as the dialog last set it.
  int32_t SyncOffset() const { return syncOffset_; }
  void SetSyncOffset(int32_t milliseconds) { syncOffset_ = milliseconds; }

  // Frame-numbered cues only: movie frames per subtitle frame, as two marks
  // solved it (1: the subtitle's frames are the movie's). The rate does not
  // move such cues; this does.
  double FrameScale() const { return frameScale_; }
  void SetFrameScale(double scale) { frameScale_ = scale > 0 ? scale : 1.0; }

 private:
  std::string movieFile_;
  int32_t videoWidth_ = 0;
  int32_t videoHeight_ = 0;
  int32_t frameOffset_ = 0;
  int32_t movieLength_ = 0;
  bool seeking_ = false;
  int32_t syncOffset_ = 0;
  double frameScale_ = 1.0;
};
