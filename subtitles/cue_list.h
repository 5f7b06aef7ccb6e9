// The cue record and the cue list. The list keeps one 16-byte record per cue
// (both times and where its text starts) in one array and every text in one
// shared arena, so a file of a million cues costs a few allocations. The
// lookup reads the cues through an index in order of their starts, made
// when it is first needed after the times change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cue_index.h"

// One cue: shown from StartTime to EndTime inclusive, in frames or
// milliseconds. Text joins several display lines with CR LF. When read from
// a CueList, Text views the list's storage and stays valid until the list
// changes.
struct TTimeSpan {
  int32_t StartTime = 0;
  int32_t EndTime = 0;
  std::string_view Text;
};

class CueList {
 public:
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

  TTimeSpan operator[](size_t i) const { return {StartTime(i), EndTime(i), Text(i)}; }
  int32_t StartTime(size_t i) const { return records_[i].Start; }
  int32_t EndTime(size_t i) const { return records_[i].End; }
  std::string_view Text(size_t i) const {
    const size_t begin = records_[i].TextBegin;
    const size_t end = i + 1 < records_.size() ? records_[i + 1].TextBegin : arena_.size();
    return std::string_view(arena_.data() + begin, end - begin);
  }

  // Appends a cue at the end, copying its text. Throws RuntimeError when the
  // list already holds as many cues as the index can number.
  void Append(const TTimeSpan& cue);
  void SetEndTime(size_t i, int32_t end) {
    records_[i].End = end;
    indexStale_ = true;
  }
  // Adds text at the end of the last cue's text (the list must not be empty).
  void AppendToLastText(std::string_view more) { arena_.append(more); }

  // Makes room for bytes of text, so that reading a file of that size does
  // not copy the texts again and again while the arena grows.
  void ReserveText(size_t bytes) { arena_.reserve(bytes); }

  // Releases every cue with its text.
  void Clear();
  // Bytes held by the list's storage and its index (capacity, not only the
  // part in use).
  size_t MemoryBytes() const;

  // The cues in order of their starts, brought up to date with the times.
  const CueIndex& Index() const {
    if (indexStale_) {
      index_.Build(*this);
      indexStale_ = false;
    }
    return index_;
  }

 private:
  struct Record {
    int32_t Start;
    int32_t End;
    uint64_t TextBegin;  // offset of the text in arena_; it ends where the next begins
  };

  std::vector<Record> records_;
  std::string arena_;
  mutable CueIndex index_;
  mutable bool indexStale_ = true;
};
