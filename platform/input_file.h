// The one way the program opens a file to read. Only a regular file (or a
// link to one) is opened; a missing or unreadable name, a folder, a FIFO, a
// device or a socket is refused at once, with the same "Cannot open file %s"
// error. Opening never waits: a FIFO without a writer would hold open() for
// ever and a device such as /dev/zero never ends, so a name that a tool or
// an unfinished download left beside a movie can never freeze the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>

class InputFile {
 public:
  // Throws FileOpenError ("Cannot open file <path>") when path is not a
  // regular file this process may read.
  explicit InputFile(const std::string& path);
  // The same without throwing: IsOpen() is false when the file was refused.
  InputFile(const std::string& path, std::nothrow_t);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // The file's size in bytes when it was opened.
  uint64_t Size() const { return size_; }

  // Reads up to count bytes from where the last Read stopped; fewer only at
  // the end of the file. Throws RuntimeError on a read error.
  size_t Read(void* buffer, size_t count);
  // The rest of the file from where the last Read stopped, read at once.
  // Throws RuntimeError on a read error.
  std::string ReadRest();
  // Reads up to count bytes at offset without moving the Read position;
  // fewer at the end of the file or on a read error.
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) const;

 private:
  bool Open();

  int fd_ = -1;
  std::string path_;
  uint64_t size_ = 0;
};

// The whole file, read once. Throws FileOpenError as InputFile does, and
// RuntimeError on a read error.
std::string ReadWholeFile(const std::string& path);
// The same, empty when the file is refused or cannot be read.
std::optional<std::string> TryReadWholeFile(const std::string& path);

// True when path names a regular file (or a link to one): the names that
// InputFile would open, permissions aside.
bool IsRegularFile(const std::string& path);
