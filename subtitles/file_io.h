// Files opened by the engine. Each object owns its descriptor and closes it
// when it goes away, so every path out of a load, errors included, closes
// every file it opened.
#pragma once

#include <cstddef>
#include <string>

// A file opened for reading as a stream of bytes.
class InputFile {
 public:
  // Throws FileOpenError when the file cannot be opened or is a folder.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to count bytes; fewer only at the end of the file. Throws
  // RuntimeError on a read error.
  size_t Read(void* buffer, size_t count);
  const std::string& Path() const { return path_; }
  // The file's size in bytes when it was opened (0 when not a regular file).
  size_t Size() const { return size_; }

 private:
  int fd_;
  std::string path_;
  size_t size_ = 0;
};

// A file created (or emptied) for writing.
class OutputFile {
 public:
  // Throws FileCreateError when the file cannot be created.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes every byte; throws RuntimeError when the system refuses.
  void Write(const void* data, size_t count);

 private:
  int fd_;
  std::string path_;
};
