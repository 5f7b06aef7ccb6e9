// The program's three long-lived windows: the main window, the subtitle
// overlay and the synchronisation dialog. They are made in that order, each
// handed to the main window as it is made, and destroyed in the reverse
// order. The program, the window tests and the benchmarks all start and end
// the windows through this, and reach them only through it.
#pragma once

#include <QPointer>
#include <functional>

#include "main_window.h"
#include "overlay_window.h"
#include "synchronize_dialog.h"

class ProgramWindows {
 public:
  // afterEach, when given, runs after each window is made and handed to the
  // main window, with that window: what the program looks like between the
  // steps.
  explicit ProgramWindows(const std::function<void(QWidget* made)>& afterEach = {});
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  TfmMain* Main() const { return main_; }
  TfmSub* Overlay() const { return overlay_; }
  TfmSynchronize* Synchronize() const { return synchronize_; }

 private:
  // A window may be deleted early (a test closing it inside a dialog).
  QPointer<TfmMain> main_;
  QPointer<TfmSub> overlay_;
  QPointer<TfmSynchronize> synchronize_;
};
