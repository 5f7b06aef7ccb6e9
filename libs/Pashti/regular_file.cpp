/*
 * Opens a path read-only and keeps the descriptor only when fstat reports a regular file,
 * recording its size. ReadAt reads with pread at absolute offsets, so reads never depend on a
 * shared file position.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace pashti {

RegularFile::RegularFile(const std::string& path) {
  // Non-blocking, so that opening a FIFO returns at once; fstat then turns it down.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t RegularFile::ReadAt(uint64_t offset, uint8_t* out, size_t size) const {
  if (fd_ < 0) return 0;
  constexpr uint64_t kMaxOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
  if (offset >= kMaxOffset) return 0;
  // The size is cut so that offset + done stays within off_t; an offset at or past the largest
  // off_t reads nothing.
  if (size > kMaxOffset - offset) size = static_cast<size_t>(kMaxOffset - offset);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    // An interrupted read is retried; end of file or any other error stops the loop with the bytes
    // read so far.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace pashti
