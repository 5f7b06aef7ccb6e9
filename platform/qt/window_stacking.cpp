/*
 * Sets and reads the window manager's keep-above state (_NET_WM_STATE_ABOVE) on a Qt top-level
 * window over xcb. SetKeepAbove uses IsManaged to choose between asking the window manager with a
 * client message to the root window and editing the window's own _NET_WM_STATE list, which the
 * window manager reads when it maps the window. IsKeptAbove reads that same list back.
 * PlaceOnTopWithoutActivating sets the geometry, then keep-above, and raises the window only when
 * it is visible.
 */
#include "window_stacking.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "x11_access.h"

namespace {

// These are the values of the first data item of an EWMH _NET_WM_STATE client message;
// kSourceApplication is the source indication saying that an ordinary application sent the
// request.
constexpr uint32_t kNetWmStateRemove = 0;
constexpr uint32_t kNetWmStateAdd = 1;
constexpr uint32_t kSourceApplication = 1;

constexpr uint32_t kWithdrawnState = 0;

// A window manager has the window while it is mapped or its WM_STATE (ICCCM)
// says normal or iconic; a hidden (withdrawn) window is the client's again.
bool IsManaged(const X11Context& x11, xcb_window_t window) {
  // A WM_STATE property whose first item is anything but withdrawn counts as managed; a missing or
  // empty property falls through to the map state check.
  const xcb_atom_t wmState = InternAtom(x11.connection, "WM_STATE");
  const std::vector<uint32_t> state = ReadProperty32(x11.connection, window, wmState, wmState);
  if (!state.empty() && state[0] != kWithdrawnState) return true;
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      x11.connection, xcb_get_window_attributes(x11.connection, window), &error);
  // The error is freed here so it is not left for anyone else to handle; a window that no longer
  // exists gives no reply and counts as unmanaged.
  std::free(error);
  if (!attributes) return false;
  const bool mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
  std::free(attributes);
  return mapped;
}

void RequestState(const X11Context& x11, xcb_window_t window, bool add, xcb_atom_t state) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = InternAtom(x11.connection, "_NET_WM_STATE");
  message.data.data32[0] = add ? kNetWmStateAdd : kNetWmStateRemove;
  message.data.data32[1] = state;
  message.data.data32[2] = 0;
  message.data.data32[3] = kSourceApplication;
  // EWMH has the message sent to the root window with these masks so that the window manager,
  // which selects substructure redirect there, receives it; data item 2 stays 0 because no second
  // state is changed.
  xcb_send_event(x11.connection, 0, x11.root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
}

void WriteInitialState(const X11Context& x11, xcb_window_t window, bool add, xcb_atom_t state) {
  const xcb_atom_t netWmState = InternAtom(x11.connection, "_NET_WM_STATE");
  std::vector<uint32_t> states = ReadProperty32(x11.connection, window, netWmState, XCB_ATOM_ATOM);
  // Removing every copy first keeps the list free of duplicates: with add the state ends up there
  // exactly once, without it none remain; the whole list is written back in replace mode, even
  // when it is empty.
  states.erase(std::remove(states.begin(), states.end(), state), states.end());
  if (add) states.push_back(state);
  xcb_change_property(x11.connection, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
}

}  // namespace

void SetKeepAbove(QWidget* widget, bool above) {
  const auto x11 = CurrentX11();
  if (!x11 || !widget) return;
  const xcb_window_t window = NativeWindow(widget);
  const xcb_atom_t stateAbove = InternAtom(x11->connection, "_NET_WM_STATE_ABOVE");
  if (IsManaged(*x11, window)) {
    RequestState(*x11, window, above, stateAbove);
  } else {
    WriteInitialState(*x11, window, above, stateAbove);
  }
  // xcb buffers requests; flushing sends them now instead of whenever the connection is next
  // flushed.
  xcb_flush(x11->connection);
}

bool IsKeptAbove(QWidget* widget) {
  const auto x11 = CurrentX11();
  if (!x11 || !widget) return false;
  const xcb_atom_t netWmState = InternAtom(x11->connection, "_NET_WM_STATE");
  const xcb_atom_t stateAbove = InternAtom(x11->connection, "_NET_WM_STATE_ABOVE");
  const std::vector<uint32_t> states =
      ReadProperty32(x11->connection, NativeWindow(widget), netWmState, XCB_ATOM_ATOM);
  // For a mapped window the window manager keeps this list; for an unmapped one it holds what
  // WriteInitialState left.
  return std::find(states.begin(), states.end(), stateAbove) != states.end();
}

void PlaceOnTopWithoutActivating(QWidget* widget, const QRect& geometry) {
  if (!widget) return;
  QWidget* window = widget->window();
  // Showing later must not take the focus either.
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  window->setGeometry(geometry);
  // Keep-above goes on the top-level window, so passing a child widget still affects its window.
  SetKeepAbove(window, true);
  // Restacking is no activation: the focus stays where it is.
  if (window->isVisible()) window->raise();
}
