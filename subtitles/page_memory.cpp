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

namespace {

void* Allocate(size_t bytes) {
  if (bytes >= kMappedFrom) return Map(bytes);
  void* p = std::malloc(bytes == 0 ? 1 : bytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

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

}  // namespace page_memory

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void PageBuffer::reserve(size_t bytes) {
  using namespace page_memory;
  if (bytes <= capacity_) return;
  if (mapped_ != 0) {
    // A mapped block grows without a copy: the system moves its pages.
    const size_t pages = Pages(bytes);
    if (pages > mapped_) {
      void* moved = ::mremap(data_, mapped_, pages, MREMAP_MAYMOVE);
      if (moved == MAP_FAILED) throw std::bad_alloc();
      ::madvise(moved, pages, MADV_HUGEPAGE);
      data_ = static_cast<char*>(moved);
      mapped_ = pages;
    }
  } else if (bytes >= kMappedFrom) {
    char* fresh = static_cast<char*>(Map(bytes));
    if (size_ != 0) std::memcpy(fresh, data_, size_);
    std::free(data_);
    data_ = fresh;
    mapped_ = Pages(bytes);
  } else {
    // The heap grows it in place where it can.
    void* moved = std::realloc(data_, bytes);
    if (moved == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
  }
  capacity_ = bytes;
}

void PageBuffer::shrink_to_fit() {
  using namespace page_memory;
  if (size_ == capacity_) return;
  if (size_ == 0) {
    Release();
    return;
  }
  if (mapped_ != 0) {
    const size_t pages = Pages(size_);
    if (pages < mapped_) {
      // Shrinking a mapping in place never moves it.
      if (::mremap(data_, mapped_, pages, 0) == MAP_FAILED) throw std::bad_alloc();
      mapped_ = pages;
    }
    // The pages after the last one in use go back to the system.
    const size_t used = WholePages(size_);
    if (used < mapped_) ::madvise(data_ + used, mapped_ - used, MADV_DONTNEED);
  } else {
    void* moved = std::realloc(data_, size_);
    if (moved == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(moved);
  }
  capacity_ = size_;
}

void PageBuffer::ShrinkToPages() {
  using namespace page_memory;
  if (size_ < kMappedFrom || mapped_ == 0) {
    shrink_to_fit();
    return;
  }
  const size_t pages = Pages(size_);
  if (pages >= capacity_) return;
  if (pages < mapped_) {
    if (::mremap(data_, mapped_, pages, 0) == MAP_FAILED) throw std::bad_alloc();
    mapped_ = pages;
  }
  capacity_ = pages;
}

size_t PageBuffer::MemoryBytes() const {
  if (data_ == nullptr) return 0;
  if (mapped_ == 0) return capacity_;
  // Once shrunk, the pages after the last one in use are given back.
  return size_ == capacity_ ? page_memory::WholePages(size_) : mapped_;
}

void PageBuffer::Release() {
  if (mapped_ != 0)
    ::munmap(data_, mapped_);
  else
    std::free(data_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  mapped_ = 0;
}
