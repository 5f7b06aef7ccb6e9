#include "instance_services.h"

#include <QWidget>

// Interim: the X11 services land in platform/qt; until then the window only
// creates its native window and nothing is found or ended.
void SetMainWindowClass(QWidget*) {}

void SetKeepAbove(QWidget* window, bool) { window->winId(); }

std::optional<int64_t> FindRunningMainWindowPid() { return std::nullopt; }

void EndOwnProcess(int64_t) {}
