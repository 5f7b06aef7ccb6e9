#include "cue_index.h"

#include <algorithm>
#include <numeric>

#include "cue_list.h"

namespace {

// Places per block: 16 spans fill two cache lines, 16 maxima one.
constexpr size_t kBlockBits = 4;
constexpr size_t kBlock = size_t{1} << kBlockBits;

// first + the number of entries from first on, within one block, whose start
// is at or before t (the entry at first is known to be).
template <typename Entries, typename StartOf>
size_t CountFrom(const Entries& entries, size_t first, int64_t t, StartOf startOf) {
  const size_t last = std::min(entries.size(), first + kBlock);
  size_t count = first + 1;
  while (count < last && startOf(entries[count]) <= t) ++count;
  return count;
}

bool InStartOrder(const CueList& cues) {
  for (size_t i = 1; i < cues.size(); ++i)
    if (cues.StartTime(i) < cues.StartTime(i - 1)) return false;
  return true;
}

std::vector<int32_t> BlockMaxima(size_t count, const auto& valueAt) {
  std::vector<int32_t> maxima((count + kBlock - 1) / kBlock);
  for (size_t b = 0; b < maxima.size(); ++b) {
    int32_t best = valueAt(b * kBlock);
    for (size_t j = b * kBlock + 1; j < std::min(count, (b + 1) * kBlock); ++j) best = std::max(best, valueAt(j));
    maxima[b] = best;
  }
  return maxima;
}

// Puts the cues in order of their starts, equal starts in the order of the
// file: a merge of the runs the file is already in order in, so that a file
// made of a few ordered parts costs a few passes. The room it merges into
// is of the same kind as the index's.
template <typename Order>
void SortByStart(Order& order, const CueList& cues) {
  const size_t n = order.size();
  Order other(n);
  // The ends of the runs, each in order of starts.
  std::vector<size_t> ends;
  for (size_t i = 1; i <= n; ++i)
    if (i == n || cues.StartTime(order[i]) < cues.StartTime(order[i - 1])) ends.push_back(i);
  auto start = [&](uint32_t cue) { return cues.StartTime(cue); };
  while (ends.size() > 1) {
    std::vector<size_t> merged;
    size_t from = 0;
    for (size_t r = 0; r < ends.size(); r += 2) {
      const size_t middle = ends[r];
      const size_t to = r + 1 < ends.size() ? ends[r + 1] : middle;
      // Stable: on equal starts the earlier run's cue comes first.
      std::merge(order.begin() + from, order.begin() + middle, order.begin() + middle, order.begin() + to,
                 other.begin() + from, [&](uint32_t a, uint32_t b) { return start(a) < start(b); });
      merged.push_back(to);
      from = to;
    }
    order.swap(other);
    ends.swap(merged);
  }
}

}  // namespace

void CueIndex::Clear() {
  decltype(spans_)().swap(spans_);
  decltype(order_)().swap(order_);
  std::vector<int32_t>().swap(blockStarts_);
  std::vector<int32_t>().swap(runStarts_);
  std::vector<std::vector<int32_t>>().swap(maxEnds_);
}

void CueIndex::Build(const CueList& cues) {
  Clear();
  const size_t n = cues.size();
  if (n == 0) return;
  spans_.resize(n);
  if (!InStartOrder(cues)) {
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), uint32_t{0});
    SortByStart(order_, cues);
  }
  int32_t reach = cues.EndTime(CueAt(0));
  for (size_t j = 0; j < n; ++j) {
    const size_t cue = CueAt(j);
    reach = std::max(reach, cues.EndTime(cue));
    const uint64_t begin = cues.TextBegin(cue);
    const uint64_t size = cues.Text(cue).size();
    const bool near = begin < kFar && size < kFar;
    spans_[j] = {cues.StartTime(cue), cues.EndTime(cue), reach, near ? static_cast<uint32_t>(begin) : 0,
                 near ? static_cast<uint32_t>(size) : kFar};
  }

  blockStarts_.resize((n + kBlock - 1) / kBlock);
  for (size_t b = 0; b < blockStarts_.size(); ++b) blockStarts_[b] = spans_[b * kBlock].Start;
  runStarts_.resize((blockStarts_.size() + kBlock - 1) / kBlock);
  for (size_t r = 0; r < runStarts_.size(); ++r) runStarts_[r] = blockStarts_[r * kBlock];

  maxEnds_.push_back(BlockMaxima(n, [&](size_t j) { return spans_[j].End; }));
  while (maxEnds_.back().size() > kBlock) {
    const std::vector<int32_t>& below = maxEnds_.back();
    maxEnds_.push_back(BlockMaxima(below.size(), [&](size_t j) { return below[j]; }));
  }
}

size_t CueIndex::CountStartingBy(int64_t t) const {
  // Runs of blocks, then blocks, then places: at each step the first whose
  // start lies after t ends the count, and the one before it holds it.
  const size_t runs = static_cast<size_t>(std::upper_bound(runStarts_.begin(), runStarts_.end(), t,
                                                           [](int64_t v, int32_t start) { return v < start; }) -
                                          runStarts_.begin());
  if (runs == 0) return 0;
  const size_t blocks = CountFrom(blockStarts_, (runs - 1) * kBlock, t, [](int32_t start) { return start; });
  return CountFrom(spans_, (blocks - 1) * kBlock, t, [](const Span& span) { return span.Start; });
}

size_t CueIndex::LastEndingFrom(size_t limit, int64_t t) const {
  if (limit == 0 || spans_[limit - 1].Reach < t) return npos;
  // Within the block of the last place, one by one.
  size_t i = limit - 1;
  const size_t blockFirst = i & ~(kBlock - 1);
  for (size_t j = i + 1; j-- > blockFirst;)
    if (spans_[j].End >= t) return j;
  // Then whole blocks, climbing a level each time a block's run is done.
  size_t before = blockFirst >> kBlockBits;  // entries of the level fully before
  for (size_t level = 0; before > 0; ++level) {
    const std::vector<int32_t>& maxima = maxEnds_[level];
    i = before - 1;
    const size_t runFirst = i & ~(kBlock - 1);
    for (size_t b = i + 1; b-- > runFirst;)
      if (maxima[b] >= t) return Descend(level, b, t);
    before = runFirst >> kBlockBits;
  }
  return npos;
}

size_t CueIndex::Descend(size_t level, size_t block, int64_t t) const {
  // The block's maximum reaches t, so one of its entries does: the last one
  // that does, level after level down to the spans.
  for (;; --level) {
    const size_t first = block << kBlockBits;
    if (level == 0) {
      size_t j = std::min(spans_.size(), first + kBlock);
      do --j;
      while (spans_[j].End < t && j > first);
      return j;
    }
    const std::vector<int32_t>& below = maxEnds_[level - 1];
    size_t b = std::min(below.size(), first + kBlock);
    do --b;
    while (below[b] < t && b > first);
    block = b;
  }
}

size_t CueIndex::MemoryBytes() const {
  size_t bytes = page_memory::Footprint(spans_.capacity() * sizeof(Span)) +
                 page_memory::Footprint(order_.capacity() * sizeof(uint32_t)) +
                 (blockStarts_.capacity() + runStarts_.capacity()) * sizeof(int32_t);
  for (const auto& level : maxEnds_) bytes += level.capacity() * sizeof(int32_t);
  return bytes;
}
