// Driving the real program the way a user's desktop does: commands such as
// xdotool and import run through the shell, and every wait is for a
// condition with a generous bound, never for a fixed time.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace desktop_session {

// Runs a command line (bounded to 20 s) and returns its output without the
// trailing line break.
inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(("timeout 20 " + command).c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// Looks again every 100 ms until done holds; false when the bound passes
// first. A loaded machine only makes the wait longer.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// The id of the first visible top-level window with exactly this title, or
// the empty text.
inline std::string VisibleWindow(const std::string& title) {
  return Shell("sh -c \"xdotool search --onlyvisible --name '^" + title + "$' | head -1\"");
}

}  // namespace desktop_session
