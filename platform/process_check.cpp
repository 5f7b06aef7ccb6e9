/*
 * Decides whether a pid is another instance of this program by comparing executables through /proc
 * and reading the real user id. It ends that process with SIGKILL only after the check passes.
 */
#include "process_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The real user id from /proc/<pid>/status ("Uid:\treal\teffective...").
bool RealUserOf(pid_t pid, uid_t& uid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The first number after "Uid:" is the real id; the tab before it is skipped by >>.
    if (line.rfind("Uid:", 0) == 0) {
      std::istringstream fields(line.substr(4));
      long value = -1;
      if (!(fields >> value) || value < 0) return false;
      uid = static_cast<uid_t>(value);
      return true;
    }
  }
  return false;
}

bool SameFile(const char* a, const char* b) {
  struct stat sa {}, sb {};
  if (::stat(a, &sa) != 0 || ::stat(b, &sb) != 0) return false;
  // The same device and inode means the same file, whatever the path. A failed stat (the process
  // is gone, or there is no permission) counts as different.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int PidFdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

int PidFdKill(int pidfd) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0));
}

}  // namespace

bool ProcessRunsOurExecutable(pid_t pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
  if (!SameFile(exe.c_str(), "/proc/self/exe")) return false;
  uid_t uid = 0;
  return RealUserOf(pid, uid) && uid == ::getuid();
}

bool EndProcessIfOurs(pid_t pid) {
  if (pid <= 0 || pid == ::getpid()) return false;  // never a process group or ourselves
  // PidFdOpen returns -1 when the kernel lacks the call or the pid cannot be opened; both take the
  // plain-kill path below.
  const int pidfd = PidFdOpen(pid);
  if (pidfd < 0) {
    // Kernels without pid file descriptors: check, then signal by pid.
    return ProcessRunsOurExecutable(pid) && ::kill(pid, SIGKILL) == 0;
  }
  const bool ok = ProcessRunsOurExecutable(pid) && PidFdKill(pidfd) == 0;
  ::close(pidfd);
  return ok;
}
