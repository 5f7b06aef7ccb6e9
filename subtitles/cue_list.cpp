#include "cue_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "errors.h"

void CueList::AppendCue(int32_t start, int32_t end) {
  if (records_.size() >= std::numeric_limits<uint32_t>::max())
    throw RuntimeError("Too many subtitles in one file");
  records_.push_back({start, end, TextBytes()});
  indexStale_ = true;
}

char* CueList::TextRoom(size_t size) {
  if (InPlace()) {
    if (inPlaceSize_ + size <= *inPlaceLimit_) return inPlaceBase_ + inPlaceSize_;
    LeaveInPlace();
  }
  const size_t at = arena_.size();
  if (at + size > arena_.capacity()) arena_.reserve(std::max({at + size, 2 * arena_.capacity(), size_t{64}}));
  return arena_.data() + at;
}

void CueList::TextWritten(size_t size) {
  if (InPlace())
    inPlaceSize_ += size;
  else
    arena_.resize(arena_.size() + size);
}

void CueList::BeginInPlace(char* base, const size_t* limit) {
  if (!records_.empty() || base == nullptr) return;
  arena_ = PageBuffer();
  inPlaceBase_ = base;
  inPlaceSize_ = 0;
  inPlaceLimit_ = limit;
}

void CueList::LeaveInPlace() {
  PageBuffer own;
  own.append(inPlaceBase_, inPlaceSize_);
  arena_ = std::move(own);
  inPlaceBase_ = nullptr;
  inPlaceSize_ = 0;
}

void CueList::EndInPlace(PageBuffer file) {
  if (!InPlace() || file.data() != inPlaceBase_) return;
  file.resize(inPlaceSize_);
  file.shrink_to_fit();
  inPlaceBase_ = nullptr;
  inPlaceSize_ = 0;
  arena_ = std::move(file);
}

void CueList::Clear() {
  decltype(records_)().swap(records_);
  arena_ = PageBuffer();
  inPlaceBase_ = nullptr;
  inPlaceSize_ = 0;
  std::string().swap(scratch_);
  index_.Clear();
  indexStale_ = true;
}

size_t CueList::MemoryBytes() const {
  return sizeof(*this) + page_memory::Footprint(records_.capacity() * sizeof(Record)) + arena_.MemoryBytes() +
         scratch_.capacity() + index_.MemoryBytes();
}
