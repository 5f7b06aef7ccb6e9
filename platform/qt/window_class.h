// The X window class (WM_CLASS) of a top-level window: the class name by
// which later instances of the program find its main window; and the same
// main window found inside the program by the libraries.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

inline constexpr const char* kMainWindowClass = "TfmMain";
inline constexpr const char* kMainWindowTitle = "Quorvex";

// Sets WM_CLASS of the widget's top-level window to (instance "quorvex",
// class className), creating the native window when needed. Does nothing
// off X11. Call it again if the native window is ever recreated.
void SetWindowClass(QWidget* widget, const std::string& className);

// The class part of WM_CLASS of an X window; empty when it has none.
std::string WindowClassName(uint32_t window);

// The program's main window among the application's top-level widgets, shown
// or not: the one whose Qt class is kMainWindowClass and whose title is
// kMainWindowTitle. Null when there is none or no widget application runs.
QWidget* FindProgramMainWindow();
