#include "two_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The offset that shows cue time cueMs at movieMs under speed, rounded to
// the millisecond; empty outside the 32-bit range.
std::optional<int32_t> OffsetFor(const SyncMark& mark, double speed) {
  const double offset = std::nearbyint(mark.CueMs - mark.MovieMs / speed);
  if (!(offset >= std::numeric_limits<int32_t>::min() && offset <= std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(offset);
}

MarkSolution OneMark(const SyncMark& mark, double speed, MarkSolution::Kind kind) {
  MarkSolution s;
  s.Speed = speed;
  const auto offset = OffsetFor(mark, speed);
  s.What = offset ? kind : MarkSolution::Kind::OutOfRange;
  s.OffsetMs = offset.value_or(0);
  return s;
}

}  // namespace

MarkSolution SolveMarks(const std::vector<SyncMark>& marks, double currentSpeed, double movieLengthMs) {
  const double speed = currentSpeed > 0 ? currentSpeed : 1.0;
  if (marks.empty()) return MarkSolution{MarkSolution::Kind::Offset, 0, speed};
  if (marks.size() == 1) return OneMark(marks[0], speed, MarkSolution::Kind::Offset);

  const SyncMark& first = marks[marks.size() - 2];
  const SyncMark& second = marks.back();
  if (std::abs(second.MovieMs - first.MovieMs) < movieLengthMs / 10)
    return OneMark(second, speed, MarkSolution::Kind::TooClose);
  const double cueSpan = second.CueMs - first.CueMs;
  const double marked = cueSpan != 0 ? (second.MovieMs - first.MovieMs) / cueSpan : 0;
  if (!(marked >= kSlowestMarkedSpeed && marked <= kFastestMarkedSpeed))
    return OneMark(first, speed, MarkSolution::Kind::Disagree);
  return OneMark(first, marked, MarkSolution::Kind::OffsetAndSpeed);
}

std::optional<size_t> PickMarkedCue(const std::vector<MarkableCue>& cues, double nowMs) {
  if (cues.empty()) return std::nullopt;
  // Cues started by now: [0, started).
  const size_t started = static_cast<size_t>(
      std::upper_bound(cues.begin(), cues.end(), nowMs, [](double t, const MarkableCue& c) { return t < c.StartMs; }) -
      cues.begin());
  if (started == 0) return 0;
  // The latest started cue still shown, and the end of the latest ending one.
  double lastEnd = -std::numeric_limits<double>::infinity();
  size_t lastShown = started - 1;
  for (size_t i = started; i-- > 0;) {
    if (cues[i].EndMs >= nowMs) return i;
    if (cues[i].EndMs > lastEnd) {
      lastEnd = cues[i].EndMs;
      lastShown = i;
    }
    // Cues long gone cannot end later than one this far back: stop looking
    // after a handful, so a long file costs little.
    if (started - i > 64) break;
  }
  if (started == cues.size()) return lastShown;
  return cues[started].StartMs - nowMs < nowMs - lastEnd ? started : lastShown;
}

double SubtitleTimeAt(double movieMs, int32_t offsetMs, double speed) {
  return movieMs / (speed > 0 ? speed : 1.0) + offsetMs;
}
