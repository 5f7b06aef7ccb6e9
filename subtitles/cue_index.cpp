#include "cue_index.h"

#include <algorithm>
#include <limits>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cue_list.h"

namespace {

constexpr size_t kBlock = CueIndex::kBlock;
constexpr int32_t kNoStart = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoEnd = std::numeric_limits<int32_t>::min();
// The texts of a block are asked for ahead only up to this many bytes: a
// block of ordinary lines is well below, and a block holding a very long
// text would only push other data out of the cache.
constexpr size_t kTextAheadBytes = 1536;
constexpr size_t kLine = 64;
constexpr size_t kStartsAt = 0;
constexpr size_t kTextsAt = kBlock;
constexpr size_t kReachAt = 2 * kBlock;

size_t Blocks(size_t count) { return (count + kBlock - 1) / kBlock; }

// How many of the 16 entries at `entries` are at or before t.
inline __attribute__((always_inline)) size_t CountAtOrBefore(const int32_t* entries, int32_t t) {
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi32(t);
  const auto after = [&](size_t k) {
    return _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + k)), limit);
  };
  // Each entry after t adds -1.
  __m128i sum = _mm_add_epi32(_mm_add_epi32(after(0), after(4)), _mm_add_epi32(after(8), after(12)));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
  sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
  return kBlock + static_cast<size_t>(static_cast<int64_t>(_mm_cvtsi128_si32(sum)));
#else
  size_t count = 0;
  for (size_t k = 0; k < kBlock; ++k) count += entries[k] <= t;
  return count;
#endif
}

// Which of the first `count` (at most 16) of the 16 entries at `entries` are
// at or after t: bit k for entry k.
inline __attribute__((always_inline)) unsigned Reaching(const int32_t* entries, size_t count, int64_t t) {
  if (t > std::numeric_limits<int32_t>::max() || count == 0) return 0;
  const unsigned within = (1u << count) - 1;
  if (t <= std::numeric_limits<int32_t>::min()) return within;
  const int32_t before = static_cast<int32_t>(t - 1);
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi32(before);
  const auto reaching = [&](size_t k) {
    const __m128i above = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + k)), limit);
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(above)));
  };
  const unsigned mask = reaching(0) | reaching(4) << 4 | reaching(8) << 8 | reaching(12) << 12;
#else
  unsigned mask = 0;
  for (size_t k = 0; k < kBlock; ++k) mask |= static_cast<unsigned>(entries[k] > before) << k;
#endif
  return mask & within;
}

// The last of the first `count` (at most 16) of the 16 entries at `entries`
// that is at or after t; -1 when none is.
inline __attribute__((always_inline)) int LastReaching(const int32_t* entries, size_t count, int64_t t) {
  const unsigned mask = Reaching(entries, count, t);
  return mask == 0 ? -1 : 31 - __builtin_clz(mask);
}

bool InStartOrder(const CueList& cues) {
  for (size_t i = 1; i < cues.size(); ++i)
    if (cues.StartTime(i) < cues.StartTime(i - 1)) return false;
  return true;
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

// One entry per block of `count` entries of `values`, made by `pick` from
// the block's entries, filled to whole blocks with `fill`.
template <typename Pick>
std::vector<int32_t> LevelAbove(const int32_t* values, size_t count, int32_t fill, Pick pick) {
  std::vector<int32_t> level(Blocks(Blocks(count)) * kBlock, fill);
  for (size_t b = 0; b < Blocks(count); ++b)
    level[b] = pick(values + b * kBlock, std::min(kBlock, count - b * kBlock));
  return level;
}

}  // namespace

void CueIndex::Clear() {
  size_ = 0;
  textsInOrder_ = false;
  decltype(starts_)().swap(starts_);
  decltype(ends_)().swap(ends_);
  decltype(texts_)().swap(texts_);
  decltype(order_)().swap(order_);
  decltype(blockLevel_)().swap(blockLevel_);
  decltype(startLevels_)().swap(startLevels_);
  std::vector<std::vector<int32_t>>().swap(maxEnds_);
}

void CueIndex::Build(const CueList& cues) {
  Clear();
  const size_t n = cues.size();
  if (n == 0) return;
  size_ = n;
  if (!InStartOrder(cues)) {
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), uint32_t{0});
    SortByStart(order_, cues);
  }
  const size_t padded = Blocks(n) * kBlock;
  starts_.assign(padded, kNoStart);
  ends_.assign(padded, kNoEnd);
  texts_.assign(padded, TextPlace{0, 0});
  for (size_t j = 0; j < n; ++j) {
    const size_t cue = CueAt(j);
    starts_[j] = cues.StartTime(cue);
    ends_[j] = cues.EndTime(cue);
    const uint64_t begin = cues.TextBegin(cue);
    const uint64_t size = cues.Text(cue).size();
    const bool near = begin < kFar && size < kFar;
    texts_[j] = {near ? static_cast<uint32_t>(begin) : 0, near ? static_cast<uint32_t>(size) : kFar};
  }

  const auto latest = [](const int32_t* entries, size_t count) { return *std::max_element(entries, entries + count); };
  maxEnds_.push_back(LevelAbove(ends_.data(), n, kNoEnd, latest));
  for (size_t count = Blocks(n); count > kBlock; count = Blocks(count))
    maxEnds_.push_back(LevelAbove(maxEnds_.back().data(), count, kNoEnd, latest));

  // In a file in order of starts each text follows the one before it.
  const uint64_t textsEnd = cues.TextBegin(n - 1) + cues.Text(n - 1).size();
  textsInOrder_ = order_.empty() && textsEnd < kFar;
  // One group more than the blocks fill, so that the block after the last
  // has a place too: where the texts end.
  const size_t blocks = Blocks(n);
  blockLevel_.assign((Blocks(blocks) + 1) * kGroup, 0);
  int32_t reach = kNoEnd;
  for (size_t b = 0; b < (Blocks(blocks) + 1) * kBlock; ++b) {
    int32_t* group = blockLevel_.data() + (b >> kBlockBits) * kGroup;
    const size_t k = b & (kBlock - 1);
    group[kStartsAt + k] = b < blocks ? starts_[b * kBlock] : kNoStart;
    group[kTextsAt + k] = static_cast<int32_t>(
        !textsInOrder_ ? 0 : b < blocks ? static_cast<uint32_t>(cues.TextBegin(b * kBlock)) : static_cast<uint32_t>(textsEnd));
    group[kReachAt + k] = reach;
    if (b < blocks) reach = std::max(reach, maxEnds_[0][b]);
  }
  // Above the blocks, every 256th start, every 4096th, ... up to one block.
  size_t stride = kBlock * kBlock;
  for (size_t below = blocks; below > kBlock; below = Blocks(below), stride *= kBlock) {
    const size_t count = Blocks(below);
    startLevels_.emplace_back(Blocks(count) * kBlock, kNoStart);
    for (size_t i = 0; i < count; ++i) startLevels_.back()[i] = starts_[i * stride];
  }
}

void CueIndex::PrefetchBlock(size_t block, const char* texts) const {
  const size_t first = block * kBlock;
  // Read once and not again soon: kept out of the caches beyond the first.
  __builtin_prefetch(&ends_[first], 0, 0);
  __builtin_prefetch(&texts_[first], 0, 0);
  __builtin_prefetch(&texts_[first + kBlock / 2], 0, 0);
  if (texts == nullptr || !textsInOrder_) return;
  const size_t begin = static_cast<uint32_t>(BlockEntry(block, kTextsAt));
  const size_t end = static_cast<uint32_t>(BlockEntry(block + 1, kTextsAt));
  if (end - begin > kTextAheadBytes) return;
  // Four lines a turn: asking for a line past the end costs nothing.
  for (size_t at = begin & ~(kLine - 1); at < end; at += 4 * kLine) {
    __builtin_prefetch(texts + at, 0, 0);
    __builtin_prefetch(texts + at + kLine, 0, 0);
    __builtin_prefetch(texts + at + 2 * kLine, 0, 0);
    __builtin_prefetch(texts + at + 3 * kLine, 0, 0);
  }
}

size_t CueIndex::BlockOf(int32_t at) const {
  // Level after level, the block whose first entry is the last at or before
  // t holds the count: the entries of that block at or before t.
  size_t count = 1;  // of the level above the blocks
  if (!startLevels_.empty()) {
    count = CountAtOrBefore(startLevels_.back().data(), at);
    for (size_t level = startLevels_.size() - 1; level-- > 0;)
      count = (count - 1) * kBlock + CountAtOrBefore(startLevels_[level].data() + (count - 1) * kBlock, at);
  }
  const int32_t* group = blockLevel_.data() + (count - 1) * kGroup;
  // Where the block's texts begin and what reaches past it, read next. Of
  // everything a lookup reads, only the levels of starts are worth keeping
  // in the caches: the rest is asked for so as to stay out of them.
  __builtin_prefetch(group + kTextsAt, 0, 0);
  __builtin_prefetch(group + kReachAt, 0, 0);
  return (count - 1) * kBlock + CountAtOrBefore(group + kStartsAt, at) - 1;
}

size_t CueIndex::AskForBlockOf(int64_t t, const char* texts) const {
  if (size_ <= kBlock || t < starts_[0] || t >= kNoStart) return npos;
  const size_t block = BlockOf(static_cast<int32_t>(t));
  __builtin_prefetch(starts_.data() + block * kBlock, 0, 0);
  PrefetchBlock(block, texts);
  return block;
}

CueIndex::Started CueIndex::CountStartingBy(int64_t t, const char* texts, int64_t reachFrom, size_t guess) const {
  if (size_ == 0 || t < starts_[0]) return {0, 0, npos};
  if (t >= kNoStart) return {size_, (size_ - 1) >> kBlockBits, kNotSought};
  const int32_t at = static_cast<int32_t>(t);
  if (size_ <= kBlock) return {CountAtOrBefore(starts_.data(), at), 0, npos};
  // The guess holds t when t lies from its first start to the next block's.
  size_t block = guess;
  if (guess == npos || BlockEntry(guess, kStartsAt) > at || at >= BlockEntry(guess + 1, kStartsAt)) {
    block = BlockOf(at);
    __builtin_prefetch(starts_.data() + block * kBlock, 0, 0);
    PrefetchBlock(block, texts);
  }
  // The last count lies in this block whatever its starts say, so the block
  // before it whose cues reach reachFrom, which the lookup reads after this
  // block, is known from the levels alone: asked for now, the two blocks
  // come from memory side by side.
  size_t far = npos;
  if (block > 0 && BlockEntry(block, kReachAt) >= reachFrom) {
    far = LastBlockReaching(block, reachFrom);
    if (far != npos) PrefetchBlock(far, texts);
  }
  return {block * kBlock + CountAtOrBefore(starts_.data() + block * kBlock, at), block, far};
}

int32_t CueIndex::StartAfter(size_t count) const {
  // A block's first start is at hand in the level of blocks.
  if ((count & (kBlock - 1)) == 0) return BlockEntry(count >> kBlockBits, kStartsAt);
  return starts_[count];
}

size_t CueIndex::LastEndingFrom(size_t limit, int64_t t, const char* texts) const {
  if (limit == 0) return npos;
  // Within the part of a block before limit, if any.
  const size_t before = limit >> kBlockBits;  // blocks wholly before limit
  const size_t blockFirst = before << kBlockBits;
  if (blockFirst < limit) {
    const int here = LastReaching(ends_.data() + blockFirst, limit - blockFirst, t);
    if (here >= 0) return blockFirst + static_cast<size_t>(here);
  }
  // Then whole blocks, known from the levels of ends without reading the
  // blocks' own (far in memory) until one of them reaches t.
  if (before == 0 || BlockEntry(before, kReachAt) < t) return npos;
  const size_t block = LastBlockReaching(before, t);
  if (block == npos) return npos;
  PrefetchBlock(block, texts);
  return LastEndingIn(block, t);
}

size_t CueIndex::LastEndingIn(size_t block, int64_t t) const {
  if (block == npos) return npos;
  const size_t first = block << kBlockBits;
  return first + static_cast<size_t>(LastReaching(ends_.data() + first, std::min(kBlock, size_ - first), t));
}

unsigned CueIndex::ReachingInBlock(size_t first, size_t limit, int64_t t) const {
  // A whole block that nothing before its end reaches past is not read.
  if ((limit & (kBlock - 1)) == 0 && BlockEntry(limit >> kBlockBits, kReachAt) < t) return 0;
  return Reaching(ends_.data() + first, limit - first, t);
}

size_t CueIndex::LastBlockReaching(size_t before, int64_t t) const {
  // Whole blocks, climbing a level each time a block's run is done.
  for (size_t level = 0; before > 0; ++level) {
    const size_t runFirst = (before - 1) & ~(kBlock - 1);
    const int found = LastReaching(maxEnds_[level].data() + runFirst, before - runFirst, t);
    if (found >= 0) return Descend(level, runFirst + static_cast<size_t>(found), t);
    before = runFirst >> kBlockBits;
  }
  return npos;
}

size_t CueIndex::Descend(size_t level, size_t block, int64_t t) const {
  // The block's maximum reaches t, so one of its entries does: the last one
  // that does, level after level down to the blocks of places.
  for (; level > 0; --level) {
    const size_t first = block << kBlockBits;
    size_t count = size_;  // entries of level - 1
    for (size_t above = 0; above < level; ++above) count = Blocks(count);
    block = first + static_cast<size_t>(LastReaching(maxEnds_[level - 1].data() + first, std::min(kBlock, count - first), t));
  }
  return block;
}

size_t CueIndex::MemoryBytes() const {
  size_t bytes = page_memory::Footprint(starts_.capacity() * sizeof(int32_t)) +
                 page_memory::Footprint(ends_.capacity() * sizeof(int32_t)) +
                 page_memory::Footprint(texts_.capacity() * sizeof(TextPlace)) +
                 page_memory::Footprint(order_.capacity() * sizeof(uint32_t)) + blockLevel_.capacity() * sizeof(int32_t);
  for (const auto& level : startLevels_) bytes += level.capacity() * sizeof(int32_t);
  for (const auto& level : maxEnds_) bytes += level.capacity() * sizeof(int32_t);
  return bytes;
}
