#include "picture_timeline.h"

#include <algorithm>

namespace pashti {

PictureTimeline::PictureTimeline(const std::vector<TimedPicture>& pictures, bool forcedOnly) {
  struct Own {
    int64_t start;
    std::optional<int64_t> stop;
    size_t source;
  };
  std::vector<Own> own;
  own.reserve(pictures.size());
  for (const TimedPicture& p : pictures) {
    if (forcedOnly && !p.timing.forced) continue;
    std::optional<int64_t> stop;
    if (p.timing.stopMs) stop = p.timestampMs + *p.timing.stopMs;
    // A picture that stops before it starts is never due, and replaces nothing.
    if (stop && *stop <= p.timestampMs + p.timing.startMs) continue;
    own.push_back({p.timestampMs + p.timing.startMs, stop, p.source});
  }
  // Equal starts keep the idx order: the later entry replaces the earlier.
  std::stable_sort(own.begin(), own.end(), [](const Own& a, const Own& b) { return a.start < b.start; });

  intervals_.reserve(own.size());
  for (size_t i = 0; i < own.size(); ++i) {
    const bool hasNext = i + 1 < own.size();
    int64_t end = own[i].stop ? *own[i].stop
                              : (hasNext ? own[i + 1].start : own[i].start + kOpenEndedPictureMs);
    if (hasNext) end = std::min(end, own[i + 1].start);
    if (end > own[i].start) intervals_.push_back({own[i].start, end, own[i].source});
  }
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
