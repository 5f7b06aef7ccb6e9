// What a window manager does to a top-level window after Qt has shown it:
// when it maps the window (it has framed it and read its state by then) and
// how thick the frame it put around it is. Qt reports neither.
#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

// Runs callback, from the event loop, each time the widget's top-level X
// window is mapped, until the widget is destroyed. Does nothing off X11.
void CallOnEveryMap(QWidget* widget, std::function<void()> callback);

// The frame the window manager put around the widget's top-level window
// (_NET_FRAME_EXTENTS: left, right, top, bottom); nothing while it has none.
std::optional<QMargins> FrameExtents(QWidget* widget);
