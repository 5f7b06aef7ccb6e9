#include "picture_timeline.h"

#include <algorithm>
#include <cstdint>

namespace pashti {

namespace {
// While the time line is built, the end of a picture without a stop command.
constexpr int64_t kNoStop = INT64_MAX;
}  // namespace

void PictureTimeline::Add(const TimedPicture& p, bool forcedOnly) {
  if (forcedOnly && !p.timing.forced) return;
  const int64_t start = p.timestampMs + p.timing.startMs;
  int64_t stop = kNoStop;
  if (p.timing.stopMs) {
    stop = p.timestampMs + *p.timing.stopMs;
    // A picture that stops before it starts is never due, and replaces nothing.
    if (stop <= start) return;
  }
  intervals_.push_back({start, stop, p.source});
}

void PictureTimeline::Finish() {
  // Equal starts keep the idx order: the later entry replaces the earlier.
  // An index in time order needs no sorting.
  const auto byStart = [](const DueInterval& a, const DueInterval& b) { return a.startMs < b.startMs; };
  if (!std::is_sorted(intervals_.begin(), intervals_.end(), byStart)) {
    std::stable_sort(intervals_.begin(), intervals_.end(), byStart);
  }
  size_t kept = 0;
  for (size_t i = 0; i < intervals_.size(); ++i) {
    DueInterval d = intervals_[i];
    const bool hasNext = i + 1 < intervals_.size();
    if (d.endMs == kNoStop) d.endMs = hasNext ? intervals_[i + 1].startMs : d.startMs + kOpenEndedPictureMs;
    if (hasNext) d.endMs = std::min(d.endMs, intervals_[i + 1].startMs);
    if (d.endMs > d.startMs) intervals_[kept++] = d;
  }
  intervals_.resize(kept);
}

std::optional<size_t> PictureTimeline::Find(int64_t ms) const {
  auto after = std::upper_bound(intervals_.begin(), intervals_.end(), ms,
                                [](int64_t t, const DueInterval& d) { return t < d.startMs; });
  if (after == intervals_.begin()) return std::nullopt;
  const size_t i = static_cast<size_t>(after - intervals_.begin()) - 1;
  if (ms >= intervals_[i].endMs) return std::nullopt;
  return i;
}

}  // namespace pashti
