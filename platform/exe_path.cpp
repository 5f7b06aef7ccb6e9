/*
 * Reads the /proc/self/exe link and cuts it after its last '/'.
 */
#include "exe_path.h"

#include <unistd.h>

#include <vector>

std::string ExecutableFolder() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return "./";
    // readlink adds no NUL and does not report truncation, so a result filling the buffer doubles
    // it and reads again.
    if (static_cast<size_t>(n) < buf.size()) {
      std::string path(buf.data(), static_cast<size_t>(n));
      auto slash = path.rfind('/');
      return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    }
    buf.resize(buf.size() * 2);
  }
}
