// Keeping a top-level window above the others (the window manager's
// keep-above state) and placing one on top without activating it.
#pragma once

#include <QRect>

class QWidget;

// Sets or clears the keep-above state of the widget's top-level window
// without recreating, hiding or moving it. A window the window manager
// already handles gets the request through the root window; one that is not
// mapped yet carries the state in its own _NET_WM_STATE, which the window
// manager takes when it maps the window. Does nothing off X11.
void SetKeepAbove(QWidget* widget, bool above);

// Whether the window's _NET_WM_STATE holds the keep-above state.
bool IsKeptAbove(QWidget* widget);

// Moves and sizes the widget's top-level window to geometry, keeps it above
// the others and raises it to the top, without making it the active window
// and without showing it when it is hidden.
void PlaceOnTopWithoutActivating(QWidget* widget, const QRect& geometry);
