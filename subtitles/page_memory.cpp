#include "page_memory.h"

#include <sys/mman.h>

#include <cstring>
#include <utility>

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
