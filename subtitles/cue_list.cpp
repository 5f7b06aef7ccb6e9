/*
 * Keeps the cue texts either in the file's own bytes or in a separate arena. BeginInPlace points
 * writes at the file. LeaveInPlace copies what was written into a new arena once room runs out.
 * EndInPlace adopts the file buffer, cut to the written size, as the arena.
 */
#include "cue_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "errors.h"

void CueList::TooManyCues() { throw RuntimeError("Too many subtitles in one file"); }

char* CueList::ArenaRoom(size_t size) {
  PageBuffer& arena = *arena_;
  const size_t at = arena.size();
  // Grows to at least double the capacity, with a floor of 64 bytes: with 100 of 128 bytes used
  // and 40 more asked, it reserves max(140, 256, 64) = 256.
  if (at + size > arena.capacity()) arena.reserve(std::max({at + size, 2 * arena.capacity(), size_t{64}}));
  return arena.data() + at;
}

void CueList::BeginInPlace(char* base, const ReadLineBounds* bounds) {
  // Only an empty list given a file starts in place; otherwise nothing changes.
  if (!records_->empty() || base == nullptr) return;
  arena_ = std::make_shared<PageBuffer>();
  inPlaceBase_ = base;
  inPlaceSize_ = 0;
  inPlaceBounds_ = bounds;
}

void CueList::LeaveInPlace() {
  PageBuffer own;
  own.append(inPlaceBase_, inPlaceSize_);
  arena_ = std::make_shared<PageBuffer>(std::move(own));
  inPlaceBase_ = nullptr;
  inPlaceSize_ = 0;
}

void CueList::EndInPlace(PageBuffer file) {
  if (!InPlace() || file.data() != inPlaceBase_) return;
  // The index reads every record next.
  records_->ShrinkToPages();
  file.resize(inPlaceSize_);
  file.shrink_to_fit();
  inPlaceBase_ = nullptr;
  inPlaceSize_ = 0;
  arena_ = std::make_shared<PageBuffer>(std::move(file));
}

void CueList::Clear() {
  records_ = std::make_shared<Records>();
  arena_ = std::make_shared<PageBuffer>();
  inPlaceBase_ = nullptr;
  inPlaceSize_ = 0;
  std::string().swap(scratch_);
  index_.Clear();
  indexStale_ = true;
}

size_t CueList::MemoryBytes() const {
  return sizeof(*this) + records_->MemoryBytes() + arena_->MemoryBytes() +
         scratch_.capacity() + index_.MemoryBytes();
}
