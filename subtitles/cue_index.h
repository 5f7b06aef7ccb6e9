// The cue list's times in order of their starts, for the lookup: which cues
// start at or before a time, and which of those end at or after another.
// Times are in the file's unit (frames or milliseconds); the index never
// converts them, so a change of frame rate needs no new index.
//
// A lookup at a random time waits for memory more than it computes, so the
// index is laid out for few waits: the starts alone in blocks of 16 (one
// cache line each), with every 16th start in a shorter array above them, and
// so on up to one line, so that the levels above the blocks stay in the
// processor's cache; the ends and the texts' places in arrays of their own.
// As soon as the search knows the block a time falls in, it asks for that
// block's ends, the texts' places and, when the texts lie in the same order,
// the texts themselves, all at once, while it reads the block's starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "page_memory.h"

class CueList;

// Memory that starts on a cache line, for arrays searched a line at a time.
template <typename T>
class LineAllocator {
 public:
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};

  LineAllocator() = default;
  template <typename U>
  LineAllocator(const LineAllocator<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlignment); }

  template <typename U>
  bool operator==(const LineAllocator<U>&) const {
    return true;
  }
};

class CueIndex {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // Entries per block: 16 times fill one cache line.
  static constexpr size_t kBlockBits = 4;
  static constexpr size_t kBlock = size_t{1} << kBlockBits;
  // A group of 16 blocks at the level of blocks: their first starts, where
  // their texts begin, and the latest end before each.
  static constexpr size_t kGroup = 3 * kBlock;

  // Where a cue's text lies among the list's texts, kept in the index so
  // that the lookup reads the text without the list's record of the cue.
  // Size kFar when the text lies beyond 4 GiB or is that long; the list then
  // knows.
  static constexpr uint32_t kFar = UINT32_MAX;
  struct TextPlace {
    uint32_t Begin;
    uint32_t Size;
  };
  struct Span {
    int32_t Start;
    int32_t End;
    uint32_t TextBegin;
    uint32_t TextSize;
  };

  // Indexes every cue of the list: by start, cues of equal start in the
  // order of the file.
  void Build(const CueList& cues);
  void Clear();

  size_t size() const { return size_; }
  // The cue at place j in the order of starts: its times and its place in
  // the file.
  Span SpanAt(size_t j) const { return {starts_[j], ends_[j], texts_[j].Begin, texts_[j].Size}; }
  int32_t StartAt(size_t j) const { return starts_[j]; }
  int32_t EndAt(size_t j) const { return ends_[j]; }
  TextPlace TextAt(size_t j) const { return texts_[j]; }
  size_t CueAt(size_t j) const { return order_.empty() ? j : order_[j]; }

  // What CountStartingBy found: how many cues start at or before t (places
  // 0 to Count - 1); the block of the last of them (when Count > 0); and the
  // last block before that one holding a cue that ends at or after
  // reachFrom, which is what LastEndingFrom(Block x kBlock, reachFrom)
  // finds: npos when none, kNotSought when that was not looked for.
  static constexpr size_t kNotSought = npos - 1;
  struct Started {
    size_t Count;
    size_t Block;
    size_t Far;
  };
  // Asks memory for what the lookup reads about the last of the cues
  // starting at or before t: their starts, ends, the texts' places and,
  // given where the list's texts lie (texts), the texts; also for the far
  // block (Started::Far) with its texts, so that the blocks come from memory
  // side by side. guess: a block AskForBlockOf gave for a time near t, taken
  // without a second search when t falls in it.
  Started CountStartingBy(int64_t t, const char* texts, int64_t reachFrom, size_t guess = npos) const;
  // Finds the block CountStartingBy(t) reads and asks memory for it, as
  // early as a time near the one looked up is known; npos when the count
  // needs no block search (t before every start, after every one, or a
  // list of one block).
  size_t AskForBlockOf(int64_t t, const char* texts) const;
  // The start at place count (count < size()), the first one after the cues
  // CountStartingBy counted; read from the level above the starts when it
  // begins a block.
  int32_t StartAfter(size_t count) const;
  // The last place before limit whose cue ends at or after t; npos when none.
  // Blocks of cues that all end before t are stepped over as wholes, so a
  // long cue far back costs as little as a short one nearby.
  // Asks memory for a block found far back as CountStartingBy does.
  size_t LastEndingFrom(size_t limit, int64_t t, const char* texts = nullptr) const;
  // The last place of block (Started::Far) whose cue ends at or after t;
  // npos when block is npos.
  size_t LastEndingIn(size_t block, int64_t t) const;
  // Which places from first (the first place of a block) up to limit (at
  // most kBlock further) hold cues ending at or after t: bit k for place
  // first + k. All of them from one read of the block's ends.
  unsigned ReachingInBlock(size_t first, size_t limit, int64_t t) const;

  size_t MemoryBytes() const;

 private:
  // Asks memory for the ends, the texts' places and (when they lie in order)
  // the texts of block b, which a lookup reads once it knows the block.
  void PrefetchBlock(size_t block, const char* texts) const;
  // The last block whose first start is at or before at, from the levels
  // above the blocks (size() > kBlock, at >= the first start).
  size_t BlockOf(int32_t at) const;
  // The last block of places before block `before` holding a cue that
  // ends at or after t; npos when none.
  size_t LastBlockReaching(size_t before, int64_t t) const;
  // The last block of places under entry `block` of `level` (0: the blocks
  // themselves) whose latest end reaches t, given that the entry does.
  size_t Descend(size_t level, size_t block, int64_t t) const;

  // One of the three entries of block b at the level of blocks.
  int32_t BlockEntry(size_t block, size_t at) const {
    return blockLevel_[(block >> kBlockBits) * kGroup + at + (block & (kBlock - 1))];
  }

  size_t size_ = 0;
  // Every cue's start in order of starts, then as many never-reached starts
  // as fill the last block; the same for the ends.
  std::vector<int32_t, PageAllocator<int32_t>> starts_;
  std::vector<int32_t, PageAllocator<int32_t>> ends_;
  std::vector<TextPlace, PageAllocator<TextPlace>> texts_;
  std::vector<uint32_t, PageAllocator<uint32_t>> order_;  // each place's cue in the file; empty when the file is in order
  // Every text follows the one before it in order of starts.
  bool textsInOrder_ = false;
  // The level of blocks, in groups of 16 blocks, one cache line for each of
  // the three: the first start of each block, where its texts begin (when
  // in order) and the latest end among the blocks before it. The search
  // reads the line of starts, then the others are at hand.
  std::vector<int32_t, LineAllocator<int32_t>> blockLevel_;
  // Above the blocks: startLevels_[L][i] is the start of place i x 16^(L+2),
  // each filled to whole blocks with never-reached starts. The top level
  // has at most one block.
  std::vector<std::vector<int32_t, LineAllocator<int32_t>>> startLevels_;
  // maxEnds_[0][b]: the latest end among the places of block b;
  // maxEnds_[L][b]: the latest among the entries of block b of level L - 1.
  // The top level has at most one block.
  std::vector<std::vector<int32_t>> maxEnds_;
};
