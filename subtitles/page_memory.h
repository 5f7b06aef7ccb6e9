// Memory for the large arrays of a loaded subtitle: the file's bytes, which
// become the cue texts, the cue records and the lookup's index. A block of
// 1 MiB or more is mapped on its own in huge pages (2 MiB) when the system
// has them:
// touching fresh memory page by page costs far more than reading the file,
// and the lookup reads these arrays at random places. Smaller blocks come
// from the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace page_memory {

// Blocks of this size or more are mapped on their own.
inline constexpr size_t kMappedFrom = size_t{1} << 20;

// The bytes a block of `bytes` takes in memory once used to its end: a mapped
// one is whole huge pages.
size_t Footprint(size_t bytes);
// A block that its user fills to the end at once (an array set whole):
// from kFilledFrom bytes on it is mapped on its own and its pages are made
// at once, in one call, instead of one fault for each page as it is first
// written, which a virtual machine makes costly. FreeFilled gives it back.
inline constexpr size_t kFilledFrom = size_t{64} << 10;
void* AllocateFilled(size_t bytes);
void FreeFilled(void* p, size_t bytes);
// Makes the pages under [p, p + bytes) at once, for memory about to be
// written whole (a file read into it): one call instead of a fault for each
// page. The bytes stay as they are.
void Prepare(void* p, size_t bytes);

}  // namespace page_memory

// The same memory for standard containers that fill what they ask for
// (arrays set whole with assign or resize).
template <typename T>
class PageAllocator {
 public:
  using value_type = T;

  PageAllocator() = default;
  template <typename U>
  PageAllocator(const PageAllocator<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(page_memory::AllocateFilled(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { page_memory::FreeFilled(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const PageAllocator<U>&) const {
    return true;
  }
};

// A growable block of bytes in that memory, whose bytes are not set when it
// grows (the reader writes them).
class PageBuffer {
 public:
  PageBuffer() = default;
  ~PageBuffer() { Release(); }
  PageBuffer(PageBuffer&& other) noexcept { *this = std::move(other); }
  PageBuffer& operator=(PageBuffer&& other) noexcept;
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }

  // Room for at least bytes in all; the bytes held stay.
  void reserve(size_t bytes);
  // size() becomes bytes; new bytes are not set.
  void resize(size_t bytes) {
    if (bytes > capacity_) reserve(bytes > 2 * capacity_ ? bytes : 2 * capacity_);
    size_ = bytes;
  }
  void append(const char* p, size_t n) {
    const size_t at = size_;
    resize(size_ + n);
    if (n != 0) __builtin_memcpy(data_ + at, p, n);
  }
  void clear() { size_ = 0; }
  // Gives back the room after size(), to the page. A mapped block stays
  // where it is whatever its new size: moving it to the heap would copy it
  // to fresh pages, each of them a fault.
  void shrink_to_fit();
  // Gives back the room after size() in whole huge pages only, for a block
  // that is read again soon: the system would have to map the rest of a
  // huge page it splits again page by page, which costs more in a virtual
  // machine than the memory is worth.
  void ShrinkToPages();
  // The bytes it holds in memory.
  size_t MemoryBytes() const;

 private:
  void Release();

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t mapped_ = 0;  // the length of its mapping; 0 for a block of the heap
};

// A growable array of plain records in that memory: it grows and shrinks in
// place where the system can move pages (no copy), and its records are not
// set when it grows.
template <typename T>
class PageArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  size_t size() const { return bytes_.size() / sizeof(T); }
  bool empty() const { return bytes_.empty(); }
  size_t capacity() const { return bytes_.capacity() / sizeof(T); }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& back() { return data()[size() - 1]; }

  void push_back(const T& value) {
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
  }
  void reserve(size_t count) { bytes_.reserve(count * sizeof(T)); }
  void clear() { bytes_ = PageBuffer(); }
  void shrink_to_fit() { bytes_.shrink_to_fit(); }
  void ShrinkToPages() { bytes_.ShrinkToPages(); }
  size_t MemoryBytes() const { return bytes_.MemoryBytes(); }

 private:
  T* data() { return reinterpret_cast<T*>(bytes_.data()); }
  const T* data() const { return reinterpret_cast<const T*>(bytes_.data()); }

  PageBuffer bytes_;
};
