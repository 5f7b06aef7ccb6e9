#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "errors.h"

namespace {

// The file a link names, followed to its end; path itself when it is no
// link or names nothing yet.
std::string Resolved(const std::string& path) {
  std::string target = path;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  return target;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& path, Kind kind) : path_(path), kind_(kind) {
  target_ = kind == Kind::UserFile ? Resolved(path) : path;
  if (kind == Kind::UserFile) {
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
      // A file the user made read-only stays as it is.
      if (::access(target_.c_str(), W_OK) != 0) throw FileCreateError(path_);
      mode_ = st.st_mode & 07777;
    } else {
      mode_ = 0644;
    }
  }
  // mkostemp makes a file of that name that did not exist before (O_EXCL),
  // so no link can lead the writes elsewhere.
  newPath_ = target_ + ".XXXXXX";
  fd_ = ::mkostemp(newPath_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    newPath_.clear();
    throw FileCreateError(path_);
  }
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!newPath_.empty()) ::unlink(newPath_.c_str());
}

void ReplacementFile::Write(const void* data, size_t count) {
  const char* in = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t n = ::write(fd_, in, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw WriteError(path_);
    }
    in += n;
    count -= static_cast<size_t>(n);
  }
}

void ReplacementFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  bool written = true;
  if (kind_ == Kind::UserFile) {
    written = ::fchmod(fd, static_cast<mode_t>(mode_)) == 0 && ::fsync(fd) == 0;
  }
  written = ::close(fd) == 0 && written;
  if (!written) throw WriteError(path_);
  // rename replaces a link named target_ by the file itself, never its target.
  if (::rename(newPath_.c_str(), target_.c_str()) != 0) throw FileCreateError(path_);
  newPath_.clear();
}
