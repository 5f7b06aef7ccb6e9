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

// A file written afresh: the bytes go to a new file made beside path, which
// Commit renames onto path. Nothing that path names (a file, or a link to
// one) is ever opened for writing; whatever was at path is replaced whole.
// Without Commit the new file is removed and path stays as it was.
class ReplacementFile {
 public:
  // Throws FileCreateError (with path) when the new file cannot be made.
  explicit ReplacementFile(const std::string& path);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Writes every byte; throws WriteError "Unable to write to <path>" when
  // the system refuses.
  void Write(const void* data, size_t count);
  // Closes the new file and puts it in place of path; throws
  // FileCreateError (with path) when it cannot.
  void Commit();

 private:
  int fd_;
  std::string path_;
  std::string newPath_;  // the new file until it is renamed onto path
};
