/*
 * Writes the WM_CLASS property of a widget's X window and reads back the class part of any
 * window's WM_CLASS. It also finds the main window among Qt's own top-level widgets by Qt class
 * and title.
 */
#include "window_class.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <string_view>

#include "x11_access.h"

void SetWindowClass(QWidget* widget, const std::string& className) {
  const auto x11 = CurrentX11();
  if (!x11 || !widget) return;
  const xcb_window_t window = NativeWindow(widget);
  // WM_CLASS holds two NUL-terminated strings: instance name, then class name.
  std::string value = "quorvex";
  value.push_back('\0');
  value += className;
  value.push_back('\0');
  xcb_change_property(x11->connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                      XCB_ATOM_STRING, 8, static_cast<uint32_t>(value.size()), value.data());
  // Sends the buffered request to the server at once.
  xcb_flush(x11->connection);
}

std::string WindowClassName(uint32_t window) {
  const auto x11 = CurrentX11();
  if (!x11) return {};
  const std::vector<char> bytes =
      ReadPropertyBytes(x11->connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
  const std::string_view all(bytes.data(), bytes.size());
  const size_t first = all.find('\0');
  if (first == std::string_view::npos) return {};
  // Skips the instance name; the class runs to the second NUL, or to the end when there is none.
  std::string_view rest = all.substr(first + 1);
  const size_t second = rest.find('\0');
  return std::string(second == std::string_view::npos ? rest : rest.substr(0, second));
}

QWidget* FindProgramMainWindow() {
  // With no application, or one without widgets, the cast yields null.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (std::strcmp(widget->metaObject()->className(), kMainWindowClass) == 0 &&
        widget->windowTitle() == QLatin1String(kMainWindowTitle)) {
      return widget;
    }
  }
  return nullptr;
}
