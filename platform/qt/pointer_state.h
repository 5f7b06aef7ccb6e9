// The state of the pointer's buttons, wherever the pointer is and whoever
// holds it (a window manager dragging a border grabs it).
#pragma once

// Whether any mouse button is held down now. False off X11.
bool PointerButtonHeld();
