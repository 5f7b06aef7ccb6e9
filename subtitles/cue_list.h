// The cue record and the cue list. The list keeps one 16-byte record per cue
// (both times and where its text starts) in one array and every text in one
// shared arena, so a file of a million cues costs a few allocations and each
// probe of the lookup's bisection touches one cache line.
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

  // Appends a cue at the end, copying its text.
  void Append(const TTimeSpan& cue);
  void SetEndTime(size_t i, int32_t end) {
    records_[i].End = end;
    treeStale_ = true;
  }
  // Adds text at the end of the last cue's text (the list must not be empty).
  void AppendToLastText(std::string_view more) { arena_.append(more); }

  // Makes room for bytes of text, so that reading a file of that size does
  // not copy the texts again and again while the arena grows.
  void ReserveText(size_t bytes) { arena_.reserve(bytes); }

  // Releases every cue with its text.
  void Clear();
  // Bytes held by the list's storage (capacity, not only the part in use).
  size_t MemoryBytes() const;

  // The times of the cues that the lookup's bisection (mid = (lo + hi) / 2,
  // then [lo, mid] or [mid, hi]) probes in its first levels, stored level by
  // level: node k probes the cue at mid of its range, its children are
  // 2k + 1 (range [lo, mid]) and 2k + 2 (range [mid, hi]). Every range in
  // the tree holds at least three cues. A long list's top levels then fit in
  // a few hundred kilobytes that stay in the processor's cache, where the
  // same probes in the list itself would each touch a distant cache line.
  // Rebuilt after the times change; empty for short lists.
  struct ProbeNode {
    int32_t Start;
    int32_t End;
  };
  const std::vector<ProbeNode>& ProbeTree() const;
  // Asks the processor to start loading the records of cues lo to hi, which
  // the rest of a bisection will read, all at once.
  void Prefetch(size_t lo, size_t hi) const {
    const char* p = reinterpret_cast<const char*>(records_.data() + lo);
    const char* last = reinterpret_cast<const char*>(records_.data() + hi);
    for (; p <= last; p += 64) __builtin_prefetch(p);
    __builtin_prefetch(last);
  }

 private:
  struct Record {
    int32_t Start;
    int32_t End;
    uint64_t TextBegin;  // offset of the text in arena_; it ends where the next begins
  };
  void BuildProbeTree() const;

  std::vector<Record> records_;
  std::string arena_;
  mutable std::vector<ProbeNode> tree_;
  mutable bool treeStale_ = true;
};
