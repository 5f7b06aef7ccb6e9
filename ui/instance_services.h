// The window-manager services the main window needs, over the platform's X11
// functions: its window class, keep-above, and finding and ending a stale
// instance of the program.
#pragma once

#include <cstdint>
#include <optional>

class QWidget;

// Gives the window the class name "TfmMain" (before it is first shown).
void SetMainWindowClass(QWidget* window);
// Keeps the window above others or not, without recreating it; creates the
// native window when it does not exist yet.
void SetKeepAbove(QWidget* window, bool above);
// The process id of a top-level window of class "TfmMain" titled "Quorvex",
// when one is on screen.
std::optional<int64_t> FindRunningMainWindowPid();
// Ends the process when it runs this program's executable under this user;
// does nothing otherwise and does not wait.
void EndOwnProcess(int64_t pid);
