/*
 * Thin helpers over the xcb connection that Qt's X11 platform uses. CurrentX11 finds that
 * connection and the default root window. InternAtom and the property readers wrap round trips
 * that wait for their replies, and NativeWindow maps a widget to its X window. Every reply and
 * error is freed before returning.
 */
#include "x11_access.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

std::optional<X11Context> CurrentX11() {
  if (!qGuiApp) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Without the QX11Application interface Qt runs on another platform, so every caller gets
  // nullopt.
  if (!x11 || !x11->connection()) return std::nullopt;
  X11Context context;
  context.connection = x11->connection();
  const xcb_setup_t* setup = xcb_get_setup(context.connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (!screens.rem) return std::nullopt;
  // The first screen in the setup data is taken as the default one.
  context.root = screens.data->root;
  return context;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  // only_if_exists is 0, so the server creates the atom when it does not exist yet; a failed
  // request gives XCB_ATOM_NONE.
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_generic_error_t* error = nullptr;
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, &error);
  std::free(error);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

std::vector<char> ReadPropertyBytes(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
  std::vector<char> bytes;
  uint32_t offset = 0;  // in 32-bit units
  for (;;) {
    // Each request asks for at most 4096 32-bit units (16384 bytes); for example, a 20000-byte
    // property comes in two replies: 16384 bytes with 3616 left, then the remaining 3616 from
    // offset 4096.
    const auto cookie = xcb_get_property(connection, 0, window, property, type, offset, 4096);
    xcb_generic_error_t* error = nullptr;  // taken here so it never reaches Qt's event queue
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, &error);
    std::free(error);
    if (!reply) break;
    const int length = xcb_get_property_value_length(reply);
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
    // A missing property has type NONE, and a property of a type other than the one asked for
    // comes back with no value; both stop the loop with what was read so far.
    if (reply->type == XCB_ATOM_NONE || length <= 0) {
      std::free(reply);
      break;
    }
    bytes.insert(bytes.end(), data, data + length);
    const bool more = reply->bytes_after > 0;
    offset += static_cast<uint32_t>(length) / 4;
    std::free(reply);
    if (!more) break;
  }
  return bytes;
}

std::vector<uint32_t> ReadProperty32(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type) {
  const std::vector<char> bytes = ReadPropertyBytes(connection, window, property, type);
  // Trailing bytes short of a full item are dropped: 10 bytes give 2 items.
  std::vector<uint32_t> items(bytes.size() / 4);
  if (!items.empty()) std::memcpy(items.data(), bytes.data(), items.size() * 4);
  return items;
}

xcb_window_t NativeWindow(QWidget* widget) {
  if (!widget) return XCB_WINDOW_NONE;
  // winId creates the native window when there is none yet.
  return static_cast<xcb_window_t>(widget->window()->winId());
}
