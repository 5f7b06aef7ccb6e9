// The timing as a whole: the offset, the rate item and the frame scale read
// and set together, as marks, a fit, the drift offer and Cancel need them,
// and the subtitle's cues on its own clock for the marks.
#include <QAction>
#include <QSpinBox>
#include <QVariant>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

#include "drift_hint.h"
#include "frame_rate_rules.h"
#include "libraries.h"
#include "manual_sync_panel.h"
#include "playback_handler.h"
#include "synchronize_dialog.h"

namespace {

// The custom tag maps to CustomRate and other tags are matched by the "Tag" property; the result
// is null when no item carries the tag.
QAction* ItemOfTag(const PlaybackControls& controls, int tag) {
  if (tag == kCustomRateTag) return controls.CustomRate;
  for (QAction* item : controls.FrameRates)
    if (item && item->property("Tag").toInt() == tag) return item;
  return nullptr;
}

constexpr int32_t kNeverEnds = std::numeric_limits<int32_t>::max();

}  // namespace

// A checked custom item wins, then the first checked fixed item; with nothing checked the result
// is Same As Movie.
int PlaybackHandler::CheckedRateTag() const {
  if (controls_.CustomRate && controls_.CustomRate->isChecked()) return kCustomRateTag;
  for (int tag = 0; tag < kFrameRateTagCount; ++tag)
    if (QAction* item = ItemOfTag(controls_, tag); item && item->isChecked()) return tag;
  return kSameAsMovieTag;
}

double PlaybackHandler::RateOfTag(int tag) const {
  const double movieRate = host_.Subtitles().MovieFrameRate;
  // The custom tag reads the remembered customRate_; other tags go through FrameRateForTag with
  // the movie's rate.
  return tag == kCustomRateTag ? customRate_ : FrameRateForTag(tag, movieRate);
}

PlaybackHandler::Timing PlaybackHandler::CurrentTiming() const {
  return Timing{state_.SyncOffset(), CheckedRateTag(), customRate_, state_.FrameScale()};
}

void PlaybackHandler::ApplyTiming(const Timing& timing) {
  // The caption is renewed first so that choosing the custom item applies the saved rate. That
  // item is chosen again even when already checked, because its rate may differ.
  if (timing.CustomRate > 0 && timing.CustomRate != customRate_) ShowCustomRate(timing.CustomRate);
  if (timing.Tag != CheckedRateTag() || timing.Tag == kCustomRateTag)
    if (QAction* item = ItemOfTag(controls_, timing.Tag)) ChooseFrameRate(item);
  state_.SetFrameScale(timing.FrameScale);
  // The spin box emits valueChanged only when its value changes; the state is written afterwards
  // in every case, so the offset holds even without a dialog.
  if (synchronize_) synchronize_->seSyn->setValue(timing.OffsetMs);
  state_.SetSyncOffset(timing.OffsetMs);
}

double PlaybackHandler::Speed() const {
  const SubtitleState& s = host_.Subtitles();
  // A subtitle at 25 fps on a 23.976 fps movie gives about 1.0427; frame-numbered cues multiply
  // the frame scale in.
  if (!(s.MovieFrameRate > 0) || !(s.FrameRate > 0)) return 1.0;
  const double rateSpeed = s.FrameRate / s.MovieFrameRate;
  return !s.BitmapMode && !s.TimeBased ? rateSpeed * state_.FrameScale() : rateSpeed;
}

void PlaybackHandler::UseSpeed(double speed) {
  const SubtitleState& s = host_.Subtitles();
  if (!(speed > 0) || !(s.MovieFrameRate > 0)) return;
  if (!s.BitmapMode && !s.TimeBased) {
    // Frame-numbered: the rate in force converts the offset; the scale
    // carries the rest of the speed.
    state_.SetFrameScale(speed * s.MovieFrameRate / (s.FrameRate > 0 ? s.FrameRate : s.MovieFrameRate));
    return;
  }
  const double rate = speed * s.MovieFrameRate;
  // A rate within 0.0005 of the movie's rate counts as Same As Movie. Otherwise the nearest fixed
  // item is used, and a negative tag leads to the custom item with the exact rate.
  const int fixed = std::abs(rate - s.MovieFrameRate) < 0.0005 ? kSameAsMovieTag : FixedRateTagNear(rate);
  if (fixed >= 0) {
    if (QAction* item = ItemOfTag(controls_, fixed)) ChooseFrameRate(item);
    return;
  }
  ShowCustomRate(rate);
  ChooseFrameRate(controls_.CustomRate);
}

void PlaybackHandler::ShowCustomRate(double rate) {
  customRate_ = rate;
  if (!controls_.CustomRate) return;
  controls_.CustomRate->setText(QString::fromStdString(CustomRateCaption(rate)));
  controls_.CustomRate->setVisible(true);
}

Retiming PlaybackHandler::CurrentRetiming() const {
  const SubtitleState& s = host_.Subtitles();
  Retiming r;
  r.OffsetMs = state_.SyncOffset();
  r.Factor = s.MovieFrameRate > 0 && s.FrameRate > 0 ? s.FrameRate / s.MovieFrameRate : 1.0;
  r.MovieRate = s.FrameRate > 0 ? s.FrameRate : 25;
  r.FrameFactor = state_.FrameScale();
  return r;
}

void PlaybackHandler::RememberTimingBefore() {
  // Only the first call saves a timing. A later put-back therefore returns to the timing from
  // before the first of several changes.
  if (!before_) before_ = CurrentTiming();
}

bool PlaybackHandler::PutBackTimingFromBefore() {
  if (!before_) return false;
  const Timing timing = *before_;
  before_.reset();
  ApplyTiming(timing);
  return true;
}

std::vector<PlaybackHandler::ClockCue> PlaybackHandler::CuesOnSubtitleClock() const {
  const SubtitleState& s = host_.Subtitles();
  std::vector<ClockCue> cues;
  if (s.BitmapMode) {
    std::vector<int32_t> times;
    int32_t count = GetPictureTimes(nullptr, 0);
    // The first call asks for the count with no buffer. The loop then refills a buffer of two
    // times per picture until it holds the latest count.
    while (count > 0 && times.size() < 2 * static_cast<size_t>(count)) {
      times.assign(2 * static_cast<size_t>(count), 0);
      count = GetPictureTimes(times.data(), count);
    }
    // Only whole pairs within the last count become cues. They are stable-sorted by start, so
    // equal starts keep the library's order.
    for (size_t i = 0; i + 1 < times.size() && i / 2 < static_cast<size_t>(std::max(count, 0)); i += 2)
      cues.push_back({static_cast<double>(times[i]), static_cast<double>(times[i + 1]), {}});
    std::stable_sort(cues.begin(), cues.end(), [](const ClockCue& a, const ClockCue& b) { return a.StartMs < b.StartMs; });
    return cues;
  }
  // Frame-numbered cues on the clock of the rate that turns the offset into
  // frames, so an offset found on that clock moves them as the tick does.
  const double rate = s.FrameRate > 0 ? s.FrameRate : s.MovieFrameRate;
  // Time-based spans are already milliseconds. Frame spans are scaled by 1000/rate, which is 40 ms
  // per frame at 25 fps, and 40 when no rate is positive.
  const double unit = s.TimeBased ? 1.0 : (rate > 0 ? 1000.0 / rate : 40.0);
  const CueIndex& index = s.Cues.Index();
  cues.reserve(index.size());
  for (size_t j = 0; j < index.size(); ++j) {
    const CueIndex::Span span = index.SpanAt(j);
    const double end = span.End == kNeverEnds ? std::numeric_limits<double>::infinity() : span.End * unit;
    cues.push_back({span.Start * unit, end, std::string(s.Cues.Text(index.CueAt(j)))});
  }
  return cues;
}

double PlaybackHandler::MovieTimeNow() const {
  const double movieRate = host_.Subtitles().MovieFrameRate;
  int32_t frame = 0;
  GetPos(&frame);
  // Adding the earlier parts' frames gives the time within the whole continued movie; the result
  // is 0 without a movie rate.
  return movieRate > 0 ? (static_cast<double>(frame) + state_.FrameOffset()) * 1000.0 / movieRate : 0;
}

double PlaybackHandler::MovieLengthMs() const {
  const double movieRate = host_.Subtitles().MovieFrameRate;
  return movieRate > 0 ? state_.MovieLength() * 1000.0 / movieRate : 0;
}

void PlaybackHandler::SubtitleLoaded() {
  if (manualSync_) manualSync_->ClearMarks();
  driftRate_.reset();
  QString line;
  const SubtitleState& s = host_.Subtitles();
  if (state_.HasMovie() && s.MovieFrameRate > 0 && state_.MovieLength() > 0) {
    double lastEnd = 0;
    for (const ClockCue& cue : CuesOnSubtitleClock())
      if (std::isfinite(cue.EndMs)) lastEnd = std::max(lastEnd, cue.EndMs);
    // The subtitle's span on the movie's clock at the movie's own rate.
    const double span = lastEnd * (s.FrameRate > 0 ? s.FrameRate / s.MovieFrameRate : 1.0);
    // The length includes the earlier parts, in milliseconds at the movie rate: 1500 frames at 25
    // fps with no earlier parts give 60000.
    const double length = (static_cast<double>(state_.FrameOffset()) + state_.MovieLength()) * 1000.0 / s.MovieFrameRate;
    if (const auto hint = FindDrift(span, length, s.MovieFrameRate)) {
      driftRate_ = hint->Rate;
      line = QString::fromStdString(hint->Line);
    }
  }
  // An empty line clears the hint of the previous subtitle when no drift is found.
  host_.SetStatusText(kDriftHintLine, line);
  if (manualSync_) manualSync_->ShowDriftOffer();
}
