// The cue record and the cue list. The list keeps every cue's times in one
// array and every text in one shared arena, so a file of a million cues costs
// a few allocations and the lookup's bisection touches only the times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One cue: shown from StartTime to EndTime inclusive, in frames or whole
// seconds. Text joins several display lines with CR LF. When read from a
// CueList, Text views the list's storage and stays valid until the list
// changes.
struct TTimeSpan {
  int32_t StartTime = 0;
  int32_t EndTime = 0;
  std::string_view Text;
};

class CueList {
 public:
  size_t size() const { return times_.size(); }
  bool empty() const { return times_.empty(); }

  TTimeSpan operator[](size_t i) const { return {StartTime(i), EndTime(i), Text(i)}; }
  int32_t StartTime(size_t i) const { return times_[i].Start; }
  int32_t EndTime(size_t i) const { return times_[i].End; }
  std::string_view Text(size_t i) const {
    size_t begin = textBegin_[i];
    size_t end = i + 1 < textBegin_.size() ? textBegin_[i + 1] : arena_.size();
    return std::string_view(arena_).substr(begin, end - begin);
  }

  // Appends a cue at the end, copying its text.
  void Append(const TTimeSpan& cue);
  void SetEndTime(size_t i, int32_t end) { times_[i].End = end; }
  // Adds text at the end of the last cue's text (the list must not be empty).
  void AppendToLastText(std::string_view more) { arena_.append(more); }

  // Releases every cue with its text.
  void Clear();
  // Gives back the spare capacity left by growing.
  void ShrinkToFit();
  // Bytes held by the list's storage (capacity, not only the part in use).
  size_t MemoryBytes() const;

 private:
  struct Times {
    int32_t Start;
    int32_t End;
  };
  std::vector<Times> times_;
  std::vector<uint64_t> textBegin_;  // offset of each cue's text in arena_
  std::string arena_;
};
