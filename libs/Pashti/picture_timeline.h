// The pictures of one language on the movie's time line. A picture is due
// from its start up to (not including) its end; a later picture replaces an
// earlier one, as a new subpicture replaces the shown one on a DVD, so the
// due intervals never overlap and a lookup is one binary search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "spu_timing.h"

namespace pashti {

// How long a picture without a stop command stays when no later picture
// replaces it.
inline constexpr int64_t kOpenEndedPictureMs = 5000;

struct TimedPicture {
  int64_t timestampMs = 0;  // the packet's time from the idx
  SpuTiming timing;
  size_t source = 0;        // caller's number of the packet
};

struct DueInterval {
  int64_t startMs = 0;
  int64_t endMs = 0;  // exclusive
  size_t source = 0;
};

class PictureTimeline {
 public:
  PictureTimeline() = default;
  // forcedOnly keeps only pictures started by the forced start command.
  PictureTimeline(const std::vector<TimedPicture>& pictures, bool forcedOnly)
      : PictureTimeline(pictures.size(), [&](size_t i) { return pictures[i]; }, forcedOnly) {}
  // The same from count pictures that picture(i) gives one by one, so that a
  // large index needs no list of them besides the time line itself.
  template <typename Picture>
  PictureTimeline(size_t count, Picture&& picture, bool forcedOnly) {
    intervals_.reserve(count);
    for (size_t i = 0; i < count; ++i) Add(picture(i), forcedOnly);
    Finish();
  }

  // Position (in time order) of the picture due at ms, if any.
  std::optional<size_t> Find(int64_t ms) const;

  const std::vector<DueInterval>& Intervals() const { return intervals_; }
  size_t Size() const { return intervals_.size(); }

 private:
  void Add(const TimedPicture& p, bool forcedOnly);
  void Finish();

  std::vector<DueInterval> intervals_;  // by start; pictures never due are left out
};

}  // namespace pashti
