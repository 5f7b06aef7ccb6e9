/*
 * Looks for another instance's main window by walking the X window tree two levels below the root
 * and comparing each window's WM_CLASS class and title. A window is skipped when its _NET_WM_PID
 * names this process. WindowProcessId reads that pid and trusts it only for a client on this host.
 */
#include "instance_window.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "window_class.h"
#include "x11_access.h"

namespace {

std::vector<xcb_window_t> Children(xcb_connection_t* connection, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  xcb_query_tree_reply_t* reply =
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error);
  // An error, if any, is only freed; a null reply gives an empty list.
  std::free(error);
  if (!reply) return {};
  const xcb_window_t* data = xcb_query_tree_children(reply);
  std::vector<xcb_window_t> children(data, data + xcb_query_tree_children_length(reply));
  std::free(reply);
  return children;
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // The last byte is left out of the size, so the zeroed buffer stays NUL-terminated even when the
  // name is cut short.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

bool Matches(xcb_window_t window, const std::string& className, const std::string& title) {
  if (WindowClassName(window) != className || WindowTitle(window) != title) return false;
  const auto pid = WindowProcessId(window);
  // A window that names no pid still matches.
  return !pid || *pid != ::getpid();
}

// Top-level windows are the root's children; a reparenting window manager
// puts each inside a frame, so the frames' children are looked at as well.
uint32_t Search(xcb_connection_t* connection, xcb_window_t parent, int depth,
                const std::string& className, const std::string& title) {
  for (const xcb_window_t child : Children(connection, parent)) {
    if (Matches(child, className, title)) return child;
    // With depth 2 from the root, a frame's children are searched but not theirs.
    if (depth > 1) {
      if (const uint32_t found = Search(connection, child, depth - 1, className, title)) {
        return found;
      }
    }
  }
  return 0;
}

}  // namespace

std::string WindowTitle(uint32_t window) {
  const auto x11 = CurrentX11();
  if (!x11) return {};
  const xcb_atom_t netName = InternAtom(x11->connection, "_NET_WM_NAME");
  const xcb_atom_t utf8 = InternAtom(x11->connection, "UTF8_STRING");
  std::vector<char> bytes = ReadPropertyBytes(x11->connection, window, netName, utf8);
  if (bytes.empty()) {
    bytes = ReadPropertyBytes(x11->connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
  }
  return std::string(bytes.begin(), bytes.end());
}

std::optional<pid_t> WindowProcessId(uint32_t window) {
  const auto x11 = CurrentX11();
  if (!x11) return std::nullopt;
  const xcb_atom_t pidAtom = InternAtom(x11->connection, "_NET_WM_PID");
  const std::vector<uint32_t> pid =
      ReadProperty32(x11->connection, window, pidAtom, XCB_ATOM_CARDINAL);
  // Zero or a value above INT_MAX is no usable pid; this check also keeps the cast to pid_t
  // positive.
  if (pid.empty() || pid[0] == 0 || pid[0] > INT_MAX) return std::nullopt;
  const std::vector<char> machine =
      ReadPropertyBytes(x11->connection, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_ANY);
  std::string host(machine.begin(), machine.end());
  while (!host.empty() && host.back() == '\0') host.pop_back();
  if (!host.empty() && host != HostName()) {
    return std::nullopt;  // that pid means a process on another machine
  }
  return static_cast<pid_t>(pid[0]);
}

uint32_t FindOtherInstanceWindow(const std::string& className, const std::string& title) {
  const auto x11 = CurrentX11();
  if (!x11) return 0;
  return Search(x11->connection, x11->root, 2, className, title);
}
