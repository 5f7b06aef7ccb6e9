// Finds the program's main window among the application's top-level widgets:
// the one of class "TfmMain" titled "Quorvex".
#pragma once

class QWidget;

namespace quorvex {

QWidget* FindMainWindow();

}  // namespace quorvex
