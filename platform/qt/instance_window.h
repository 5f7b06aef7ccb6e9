// Finding the main window of another running instance of the program and
// the process it belongs to.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

// A top-level X window (mapped or not; under a window manager's frame too)
// whose WM_CLASS class is className and whose title is title, and that does
// not belong to this process. 0 when there is none or no X server.
uint32_t FindOtherInstanceWindow(const std::string& className, const std::string& title);

// The process id a window announces in _NET_WM_PID; nothing when the window
// has none or runs on another machine (WM_CLIENT_MACHINE differs).
std::optional<pid_t> WindowProcessId(uint32_t window);

// The window's title: _NET_WM_NAME, else WM_NAME.
std::string WindowTitle(uint32_t window);
