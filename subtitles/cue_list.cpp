#include "cue_list.h"

#include <limits>

#include "errors.h"

void CueList::Append(const TTimeSpan& cue) {
  if (records_.size() >= std::numeric_limits<uint32_t>::max())
    throw RuntimeError("Too many subtitles in one file");
  records_.push_back({cue.StartTime, cue.EndTime, arena_.size()});
  arena_.append(cue.Text);
  indexStale_ = true;
}

void CueList::Clear() {
  std::vector<Record>().swap(records_);
  std::string().swap(arena_);
  index_.Clear();
  indexStale_ = true;
}

size_t CueList::MemoryBytes() const {
  return sizeof(*this) + records_.capacity() * sizeof(Record) + arena_.capacity() + index_.MemoryBytes();
}
