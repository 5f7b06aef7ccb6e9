#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "errors.h"

namespace {

constexpr size_t kReadChunk = size_t{1} << 20;

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_size >= 0; }

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && IsRegular(st);
}

InputFile::InputFile(const std::string& path) : path_(path) {
  if (!Open()) throw FileOpenError(path);
}

InputFile::InputFile(const std::string& path, std::nothrow_t) : path_(path) { Open(); }

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::Open() {
  // A look at the name first, so that a device is never opened at all
  // (opening some has effects of its own); then the descriptor itself is
  // checked, since the name may have changed in between.
  if (!IsRegularFile(path_)) return false;
  // O_NONBLOCK: should the name have become a FIFO meanwhile, open() returns
  // at once instead of waiting for a writer.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !IsRegular(st)) {
    ::close(fd);
    return false;
  }
  // Reads of a regular file do not depend on the flag; it is cleared so that
  // they behave as plain reads everywhere.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
  return true;
}

size_t InputFile::Read(void* buffer, size_t count) {
  if (fd_ < 0) return 0;
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RuntimeError("I/O error " + std::to_string(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

std::string InputFile::ReadRest() {
  std::string bytes;
  if (fd_ < 0) return bytes;
  // The size at open is a good first guess; a file that grows meanwhile is
  // read to its new end.
  // One byte more than expected lets the end be seen by the same read.
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  size_t want = kReadChunk;
  if (at >= 0 && static_cast<uint64_t>(at) < size_) want = static_cast<size_t>(size_ - static_cast<uint64_t>(at)) + 1;
  size_t end = 0;
  for (;;) {
    bytes.resize(end + want);
    const size_t got = Read(bytes.data() + end, want);
    end += got;
    if (got < want) break;
    want = end > kReadChunk ? end : kReadChunk;
  }
  bytes.resize(end);
  return bytes;
}

size_t InputFile::ReadAt(uint64_t offset, void* buffer, size_t count) const {
  if (fd_ < 0) return 0;
  constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
  if (offset >= kMaxOffset) return 0;
  if (count > kMaxOffset - offset) count = static_cast<size_t>(kMaxOffset - offset);
  char* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

std::string ReadWholeFile(const std::string& path) {
  InputFile file(path);
  return file.ReadRest();
}

std::optional<std::string> TryReadWholeFile(const std::string& path) {
  InputFile file(path, std::nothrow);
  if (!file.IsOpen()) return std::nullopt;
  try {
    return file.ReadRest();
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}
