#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "errors.h"

InputFile::InputFile(const std::string& path) : fd_(-1), path_(path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileOpenError(path);
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw FileOpenError(path);
  }
  fd_ = fd;
  if (S_ISREG(st.st_mode)) size_ = static_cast<size_t>(st.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

size_t InputFile::Read(void* buffer, size_t count) {
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RuntimeError("I/O error " + std::to_string(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

namespace {

// Writes every byte to fd; false when the system refuses.
bool WriteAll(int fd, const void* data, size_t count) {
  const char* in = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = ::write(fd, in, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    in += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path) : fd_(-1), path_(path), newPath_(path + ".XXXXXX") {
  // mkostemp makes a file of that name that did not exist before (O_EXCL),
  // so no link can lead the writes elsewhere.
  fd_ = ::mkostemp(newPath_.data(), O_CLOEXEC);
  if (fd_ < 0) throw FileCreateError(path);
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!newPath_.empty()) ::unlink(newPath_.c_str());
}

void ReplacementFile::Write(const void* data, size_t count) {
  if (!WriteAll(fd_, data, count)) throw WriteError(path_);
}

void ReplacementFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw WriteError(path_);
  // rename replaces a link named path by the file itself, never its target.
  if (::rename(newPath_.c_str(), path_.c_str()) != 0) throw FileCreateError(path_);
  newPath_.clear();
}
