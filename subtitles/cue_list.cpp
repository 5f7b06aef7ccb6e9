#include "cue_list.h"

void CueList::Append(const TTimeSpan& cue) {
  times_.push_back({cue.StartTime, cue.EndTime});
  textBegin_.push_back(arena_.size());
  arena_.append(cue.Text);
}

void CueList::Clear() {
  std::vector<Times>().swap(times_);
  std::vector<uint64_t>().swap(textBegin_);
  std::string().swap(arena_);
}

void CueList::ShrinkToFit() {
  times_.shrink_to_fit();
  textBegin_.shrink_to_fit();
  arena_.shrink_to_fit();
}

size_t CueList::MemoryBytes() const {
  return sizeof(*this) + times_.capacity() * sizeof(Times) +
         textBegin_.capacity() * sizeof(uint64_t) + arena_.capacity();
}
