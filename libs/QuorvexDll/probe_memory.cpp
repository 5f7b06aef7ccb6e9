/*
 * Keeps the facts of one probed file in a single mutex-guarded slot. ProbeAndRemember overwrites
 * it for a playable file it could stat and leaves it unchanged otherwise. RememberedFrames hands
 * the frames back only while the path and the stat identity still match.
 */
#include "probe_memory.h"

#include <sys/stat.h>

#include <mutex>

#include "movie_probe.h"

namespace quorvex {
namespace {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // st_mtim carries nanoseconds, so a rewrite within the same second still changes the identity.
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

struct Remembered {
  std::string path;
  FileIdentity identity;
  ContainerFrames frames;
};

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

std::optional<Remembered>& Memory() {
  static std::optional<Remembered> memory;
  return memory;
}

}  // namespace

bool ProbeAndRemember(const std::string& path) {
  // Taken before the file is read: a file changed while it is read no longer
  // matches when it is played.
  const std::optional<FileIdentity> identity = IdentityOf(path);
  const MovieProbe probe = ProbeMovieFile(path);
  if (probe.playable && identity) {
    const std::lock_guard lock(Lock());
    Memory() = Remembered{path, *identity, probe.frames};
  }
  return probe.playable;
}

std::optional<ContainerFrames> RememberedFrames(const std::string& path) {
  std::optional<Remembered> kept;
  {
    const std::lock_guard lock(Lock());
    // The slot is copied under the lock and the file is checked outside it, so stat never runs
    // while the lock is held.
    kept = Memory();
  }
  if (!kept || kept->path != path) return std::nullopt;
  const std::optional<FileIdentity> now = IdentityOf(path);
  // A file gone since the probe, where stat fails, counts as changed.
  if (!now || !(*now == kept->identity)) return std::nullopt;
  return kept->frames;
}

}  // namespace quorvex
