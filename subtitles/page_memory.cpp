#include "page_memory.h"

#include <sys/mman.h>

#include <cstring>
#include <utility>

namespace page_memory {
namespace {

constexpr size_t kPage = 4096;
constexpr size_t kHugePage = size_t{2} << 20;

size_t Pages(size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

void* Map(size_t bytes) {
  void* p = ::mmap(nullptr, Pages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Only a hint: without huge pages the block works the same, more slowly.
  if (bytes >= kHugePage) ::madvise(p, Pages(bytes), MADV_HUGEPAGE);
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
    if (Pages(from) == Pages(to)) return p;
    void* moved = ::mremap(p, Pages(from), Pages(to), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    if (to > from && to >= kHugePage) ::madvise(moved, Pages(to), MADV_HUGEPAGE);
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

void PageBuffer::Release() {
  page_memory::Free(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}
