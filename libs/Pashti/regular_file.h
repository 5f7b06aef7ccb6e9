// A regular file opened for reading only. Opening never waits on a FIFO and
// never reads a device: a name that is anything but a regular file is not
// opened at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pashti {

class RegularFile {
 public:
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Size() const { return size_; }
  // Reads up to size bytes at offset into out; the number of bytes read
  // (fewer at the end of the file or on a read error).
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t size) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace pashti
