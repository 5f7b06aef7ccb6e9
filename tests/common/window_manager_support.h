// Acting on the windows as a user does, through the X server and its window
// manager: real pointer drags and key presses (xdotool), and what the window
// manager made of them (geometry on the server, frames, stacking order).
#pragma once

#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <vector>

#include "wait_for.h"
#include "window_map_watch.h"
#include "x11_access.h"

namespace window_test {

// Runs xdotool and waits until it has finished, the event loop running.
inline bool Xdotool(const QStringList& args) {
  QProcess tool;
  tool.start("xdotool", args);
  if (!tool.waitForStarted(10000)) return false;
  window_support::WaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 20000);
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

inline QString WindowId(QWidget* w) { return QString::number(static_cast<qulonglong>(w->window()->winId())); }

// Gives the window the keyboard and waits until Qt sees it active.
inline bool Activate(QWidget* w) {
  Xdotool({"windowactivate", WindowId(w)});
  return window_support::WaitFor([w] { return w->isActiveWindow(); }, 10000);
}

// Presses the left button at from, moves the pointer to to in a few steps,
// waits until whileHeld holds (the window manager has followed the pointer),
// then lets go. False when the window manager never followed.
inline bool Drag(QPoint from, QPoint to, const std::function<bool()>& whileHeld) {
  auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
  bool ok = Xdotool(at(from)) && Xdotool({"mousedown", "1"});
  constexpr int kSteps = 4;
  for (int i = 1; ok && i <= kSteps; ++i) ok = Xdotool(at(from + (to - from) * i / kSteps));
  const bool followed = ok && window_support::WaitFor(whileHeld, 10000);
  Xdotool({"mouseup", "1"});
  return followed;
}

// The top-level window's rectangle as the X server has it, in root coordinates.
inline QRect ServerGeometry(QWidget* w) {
  const auto x11 = CurrentX11();
  if (!x11) return {};
  const xcb_window_t id = NativeWindow(w);
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x11->connection, xcb_get_geometry(x11->connection, id), nullptr);
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      x11->connection, xcb_translate_coordinates(x11->connection, id, x11->root, 0, 0), nullptr);
  QRect r;
  if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
  std::free(g);
  std::free(t);
  return r;
}

// Whether the X server has the window where and as large as Qt has it
// (always so off X11).
inline bool OnServerAsInQt(QWidget* w) { return !CurrentX11() || ServerGeometry(w) == w->geometry(); }

// The window with the frame the window manager put around it; empty while it has none.
inline QRect ServerFrame(QWidget* w) {
  const auto extents = FrameExtents(w);
  if (!extents) return {};
  return ServerGeometry(w).marginsAdded(*extents);
}

// Where the window stands in the window manager's stacking order (bottom
// first); -1 when it is not listed.
inline int StackingIndex(QWidget* w) {
  const auto x11 = CurrentX11();
  if (!x11) return -1;
  const std::vector<uint32_t> order = ReadProperty32(
      x11->connection, x11->root, InternAtom(x11->connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
  const uint32_t id = NativeWindow(w);
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace window_test
