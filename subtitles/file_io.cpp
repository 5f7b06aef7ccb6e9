#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

OutputFile::OutputFile(const std::string& path) : fd_(-1), path_(path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileCreateError(path);
}

OutputFile::~OutputFile() { ::close(fd_); }

void OutputFile::Write(const void* data, size_t count) {
  const char* in = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t n = ::write(fd_, in, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RuntimeError("Unable to write to " + path_);
    }
    in += n;
    count -= static_cast<size_t>(n);
  }
}
