// The cue list's times in order of their starts, for the lookup: which cues
// start at or before a time, and which of those end at or after another.
// Times are in the file's unit (frames or milliseconds); the index never
// converts them, so a change of frame rate needs no new index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "page_memory.h"

class CueList;

class CueIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // Where a cue's text lies among the list's texts, kept beside its times
  // so that the lookup reads the text without the list's record of the cue:
  // one place of memory fewer to wait for. Size kFar when the text lies
  // beyond 4 GiB or is that long; the list then knows.
  static constexpr uint32_t kFar = UINT32_MAX;
  struct Span {
    int32_t Start;
    int32_t End;
    int32_t Reach;  // the latest End of this place and every place before it
    uint32_t TextBegin;
    uint32_t TextSize;
  };

  // Indexes every cue of the list: by start, cues of equal start in the
  // order of the file.
  void Build(const CueList& cues);
  void Clear();

  size_t size() const { return spans_.size(); }
  // The cue at place j in the order of starts: its times and its place in
  // the file.
  Span SpanAt(size_t j) const { return spans_[j]; }
  size_t CueAt(size_t j) const { return order_.empty() ? j : order_[j]; }

  // How many cues start at or before t: places 0 to that count - 1.
  size_t CountStartingBy(int64_t t) const;
  // The last place before limit whose cue ends at or after t; npos when none.
  // Blocks of cues that all end before t are stepped over as wholes, so a
  // long cue far back costs as little as a short one nearby.
  size_t LastEndingFrom(size_t limit, int64_t t) const;

  size_t MemoryBytes() const;

 private:
  // The last place of block `block` of `level` (spans_ below level 0) that
  // reaches t, given that the block's maximum does.
  size_t Descend(size_t level, size_t block, int64_t t) const;

  std::vector<Span, PageAllocator<Span>> spans_;  // every cue's times, in order of starts
  std::vector<uint32_t, PageAllocator<uint32_t>> order_;  // each place's cue in the file; empty when the file is in order
  // The start of every kBlock-th place, and of every kBlock-th of those:
  // the search for a time reads one short array that stays in the
  // processor's cache, then one cache line of each longer one.
  std::vector<int32_t> blockStarts_;
  std::vector<int32_t> runStarts_;
  // maxEnds_[0][b]: the latest end among the places of block b of spans_;
  // maxEnds_[L][b]: the latest among the entries of block b of level L - 1.
  // The top level has at most kBlock entries.
  std::vector<std::vector<int32_t>> maxEnds_;
};
