// A list of text lines kept in one block of bytes with the end of each line
// beside it: a file of a million lines costs a few allocations and no more
// than its own bytes and 8 bytes a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "page_memory.h"

class LineList {
 public:
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_.data() + begin, ends_[i] - begin);
  }

  void push_back(std::string_view line) {
    bytes_.append(line.data(), line.size());
    ends_.push_back(bytes_.size());
  }
  void emplace_back(std::string_view line) { push_back(line); }
  // Makes room for lines holding this many bytes in all.
  void reserve_bytes(size_t bytes) { bytes_.reserve(bytes); }
  void clear() {
    bytes_.clear();
    ends_.clear();
  }
  // Gives back the room that no line uses.
  void shrink_to_fit() {
    bytes_.shrink_to_fit();
    ends_.shrink_to_fit();
  }
  // Bytes held (capacity, not only the part in use).
  size_t MemoryBytes() const {
    return bytes_.MemoryBytes() + page_memory::Footprint(ends_.capacity() * sizeof(uint64_t));
  }

 private:
  PageBuffer bytes_;
  std::vector<uint64_t, PageAllocator<uint64_t>> ends_;  // where each line ends in bytes_
};

// The same lines in the same order.
bool operator==(const LineList& lines, const std::vector<std::string>& other);
