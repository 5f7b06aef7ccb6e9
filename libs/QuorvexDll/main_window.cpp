/*
 * Hands the lookup to FindProgramMainWindow.
 */
#include "main_window.h"

#include "window_class.h"

namespace quorvex {

QWidget* FindMainWindow() { return FindProgramMainWindow(); }

}  // namespace quorvex
