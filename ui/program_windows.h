// The program's three long-lived windows: the main window, the subtitle
// overlay and the synchronisation dialog. They are made in that order, each
// global (fmMain, fmSub, fmSynchronize) set as its window is made, and
// destroyed in the reverse order with the globals cleared. The program, the
// window tests and the benchmarks all start and end the windows through this.
#pragma once

#include <functional>

class QWidget;
class TfmMain;

class ProgramWindows {
 public:
  // afterEach, when given, runs after each window is made and its global
  // set, with that window: what the program looks like between the steps.
  explicit ProgramWindows(const std::function<void(QWidget* made)>& afterEach = {});
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  TfmMain* Main() const;
};
