// Windows virtual-key codes for Qt key codes, as the keyboard hook reports
// them to the main window.
#pragma once

#include <cstdint>

// The virtual-key code of a Qt key (Qt::Key value); 0 for a key without one.
int32_t VirtualKeyFor(int qtKey);
