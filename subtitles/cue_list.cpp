#include "cue_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "errors.h"

void CueList::TooManyCues() { throw RuntimeError("Too many subtitles in one file"); }

char* CueList::TextRoom(size_t size, std::string_view source) {
  if (InPlace()) {
    // Up to the end of the line read last for a text made from it; up to
    // its start for any other.
    const ReadLineBounds bounds = *inPlaceBounds_;
    const auto at = [](const char* p) { return reinterpret_cast<uintptr_t>(p); };
    const bool fromLine = bounds.LineEnd > bounds.LineStart && at(source.data()) >= at(inPlaceBase_ + bounds.LineStart) &&
                          at(source.data()) + source.size() <= at(inPlaceBase_ + bounds.LineEnd);
    const size_t limit = fromLine ? bounds.LineEnd : bounds.LineStart;
    if (inPlaceSize_ + size <= limit) return inPlaceBase_ + inPlaceSize_;
    LeaveInPlace();
  }
  PageBuffer& arena = *arena_;
  const size_t at = arena.size();
  if (at + size > arena.capacity()) arena.reserve(std::max({at + size, 2 * arena.capacity(), size_t{64}}));
  return arena.data() + at;
}

void CueList::TextWritten(size_t size) {
  if (InPlace())
    inPlaceSize_ += size;
  else
    arena_->resize(arena_->size() + size);
}

void CueList::BeginInPlace(char* base, const ReadLineBounds* bounds) {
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
