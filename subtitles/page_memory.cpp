#include "page_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace page_memory {
namespace {

constexpr size_t kPage = 4096;
constexpr size_t kHugePage = size_t{2} << 20;

// The length of the mapping of a block: whole huge pages, since the system
// starts a mapping on a huge page's boundary only when its length is a
// number of huge pages.
size_t Pages(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

void* Map(size_t bytes) {
  void* p = ::mmap(nullptr, Pages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Only a hint: without huge pages the block works the same, more slowly.
  ::madvise(p, Pages(bytes), MADV_HUGEPAGE);
  return p;
}

}  // namespace

size_t Footprint(size_t bytes) { return bytes >= kMappedFrom ? Pages(bytes) : bytes; }

void* Allocate(size_t bytes) {
  if (bytes >= kMappedFrom) return Map(bytes);
  void* p = std::malloc(bytes == 0 ? 1 : bytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void Free(void* p, size_t bytes) {
  if (p == nullptr) return;
  if (bytes >= kMappedFrom)
    ::munmap(p, Pages(bytes));
  else
    std::free(p);
}

namespace {

size_t WholePages(size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

// Makes the pages of [p, p + bytes) at once. Only a hint: on a system
// without it they are made as they are first written.
void Populate(void* p, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  ::madvise(p, WholePages(bytes), MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

// The blocks from kFilledFrom up to kMappedFrom share mapped chunks of one
// huge page each, taken from the front of the newest chunk with room; a
// chunk goes back to the system once none of its blocks is in use. A lookup
// index of a few such arrays then costs one huge page instead of hundreds
// of small ones. Loads may run on several threads at once.
struct Chunk {
  char* Base;
  size_t Used;  // bytes given out from the front
  size_t Live;  // blocks in use
};
std::mutex chunkLock;
std::vector<Chunk>& Chunks() {
  static auto* chunks = new std::vector<Chunk>();  // outlives every static that frees a block
  return *chunks;
}

void* TakeFromChunk(size_t bytes) {
  const std::lock_guard<std::mutex> hold(chunkLock);
  std::vector<Chunk>& chunks = Chunks();
  if (chunks.empty() || kHugePage - chunks.back().Used < bytes) {
    chunks.push_back({static_cast<char*>(Map(kHugePage)), 0, 0});
  }
  Chunk& chunk = chunks.back();
  void* p = chunk.Base + chunk.Used;
  chunk.Used += bytes;
  ++chunk.Live;
  return p;
}

void GiveBackToChunk(void* p) {
  const std::lock_guard<std::mutex> hold(chunkLock);
  std::vector<Chunk>& chunks = Chunks();
  for (size_t i = 0; i < chunks.size(); ++i) {
    Chunk& chunk = chunks[i];
    if (static_cast<char*>(p) < chunk.Base || static_cast<char*>(p) >= chunk.Base + kHugePage) continue;
    if (--chunk.Live == 0) {
      ::munmap(chunk.Base, kHugePage);
      chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

}  // namespace

void Prepare(void* p, size_t bytes) {
  // The whole pages inside the range only: a page it shares with other
  // memory of the heap is left alone.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kPage - 1);
  if (end > begin) Populate(reinterpret_cast<void*>(begin), end - begin);
}

void* AllocateFilled(size_t bytes) {
  if (bytes < kFilledFrom) return Allocate(bytes);
  void* p = bytes >= kMappedFrom ? Map(bytes) : TakeFromChunk(WholePages(bytes));
  Populate(p, bytes);
  return p;
}

void FreeFilled(void* p, size_t bytes) {
  if (p == nullptr) return;
  if (bytes < kFilledFrom)
    std::free(p);
  else if (bytes >= kMappedFrom)
    ::munmap(p, Pages(bytes));
  else
    GiveBackToChunk(p);
}

void* Resize(void* p, size_t from, size_t to, size_t keep) {
  if (p != nullptr && from >= kMappedFrom && to >= kMappedFrom) {
    void* moved = p;
    if (Pages(from) != Pages(to)) {
      moved = ::mremap(p, Pages(from), Pages(to), MREMAP_MAYMOVE);
      if (moved == MAP_FAILED) throw std::bad_alloc();
      if (to > from) ::madvise(moved, Pages(to), MADV_HUGEPAGE);
    }
    if (to < from) {
      // The pages after the last one in use go back to the system.
      const size_t used = (to + kPage - 1) & ~(kPage - 1);
      if (used < Pages(to)) ::madvise(static_cast<char*>(moved) + used, Pages(to) - used, MADV_DONTNEED);
    }
    return moved;
  }
  if (p != nullptr && from < kMappedFrom && to < kMappedFrom && to != 0) {
    // A heap block: the heap shrinks or grows it in place where it can,
    // instead of copying it to fresh pages.
    void* moved = std::realloc(p, to);
    if (moved == nullptr) throw std::bad_alloc();
    return moved;
  }
  void* fresh = Allocate(to);
  if (p != nullptr && keep != 0) std::memcpy(fresh, p, keep);
  Free(p, from);
  return fresh;
}

}  // namespace page_memory

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void PageBuffer::reserve(size_t bytes) {
  if (bytes <= capacity_) return;
  data_ = static_cast<char*>(page_memory::Resize(data_, capacity_, bytes, size_));
  capacity_ = bytes;
}

void PageBuffer::shrink_to_fit() {
  if (size_ == capacity_) return;
  if (size_ == 0) {
    Release();
    return;
  }
  data_ = static_cast<char*>(page_memory::Resize(data_, capacity_, size_, size_));
  capacity_ = size_;
}

void PageBuffer::ShrinkToPages() {
  if (size_ < page_memory::kMappedFrom || capacity_ < page_memory::kMappedFrom) {
    shrink_to_fit();
    return;
  }
  const size_t pages = page_memory::Footprint(size_);
  if (pages >= capacity_) return;
  data_ = static_cast<char*>(page_memory::Resize(data_, capacity_, pages, size_));
  capacity_ = pages;
}

size_t PageBuffer::MemoryBytes() const {
  if (data_ == nullptr) return 0;
  // Once shrunk, the pages after the last one in use are given back.
  if (size_ == capacity_ && capacity_ >= page_memory::kMappedFrom) return (size_ + 4095) & ~size_t{4095};
  return page_memory::Footprint(capacity_);
}

void PageBuffer::Release() {
  page_memory::Free(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}
