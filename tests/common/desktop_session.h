// Driving the real program the way a user's desktop does: commands such as
// xdotool and import run through the shell, and every wait is for a
// condition with a generous bound, never for a fixed time.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

// Starts program with these arguments and HOME set to home, as a desktop
// starts it; its standard error (and output, with quiet) goes to errorFile,
// or nowhere when errorFile is "/dev/null". Returns the child's pid (-1 when
// fork failed).
inline pid_t StartProgram(const std::string& program, const std::string& home, const std::vector<std::string>& args,
                          const std::string& errorFile = "", bool quiet = false) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("HOME", home.c_str(), 1);
  if (!errorFile.empty()) {
    const int out = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (quiet) dup2(out, 1);
    dup2(out, 2);
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Presses keys (xdotool's names, "alt+s Down Return") in the window that has
// the focus.
inline void PressKeys(const std::string& keys) { Shell("xdotool key --clearmodifiers " + keys); }

// Answers a list dialog as a user does: brings it forward, clicks the list's
// first line, goes to the OK button with Tab and presses it with Space. True
// once no window titled title is left.
inline bool ChooseFirstLineOf(const std::string& dialog, const std::string& title) {
  const bool active = WaitUntil(
      [&] {
        Shell("xdotool windowactivate --sync " + dialog);
        return Shell("xdotool getactivewindow") == dialog;
      },
      std::chrono::seconds(20));
  if (!active) return false;
  Shell("xdotool mousemove --window " + dialog + " 40 18 click 1");
  PressKeys("Tab");
  return WaitUntil(
      [&] {
        Shell("xdotool windowactivate --sync " + dialog + " key --clearmodifiers space");
        return WaitUntil([&] { return VisibleWindow(title).empty(); }, std::chrono::seconds(3));
      },
      std::chrono::seconds(20));
}

}  // namespace desktop_session
