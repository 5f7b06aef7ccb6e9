// Access to the X server the application's windows live on, for the few
// window-manager services Qt has no call for. Everything answers "nothing"
// when the application does not run on X11 (offscreen, Wayland).
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

class QWidget;

struct X11Context {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
};

// The application's X connection and the root window of its default screen.
std::optional<X11Context> CurrentX11();

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

// The raw bytes of a property of any type (empty when it is missing).
std::vector<char> ReadPropertyBytes(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY);

// A property of 32-bit items (atoms, cardinals, windows).
std::vector<uint32_t> ReadProperty32(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type);

// The native window of a top-level widget, created when it does not exist yet.
xcb_window_t NativeWindow(QWidget* widget);
