#include "program_windows.h"

#include "main_window.h"
#include "overlay_window.h"
#include "synchronize_dialog.h"

ProgramWindows::ProgramWindows(const std::function<void(QWidget* made)>& afterEach) {
  // The main window's FormCreate runs before the overlay exists.
  fmMain = new TfmMain;
  if (afterEach) afterEach(fmMain);
  fmSub = new TfmSub;
  if (afterEach) afterEach(fmSub);
  fmSynchronize = new TfmSynchronize;
  if (afterEach) afterEach(fmSynchronize);
}

ProgramWindows::~ProgramWindows() {
  delete fmSynchronize;
  fmSynchronize = nullptr;
  delete fmSub;
  fmSub = nullptr;
  delete fmMain;
  fmMain = nullptr;
}

TfmMain* ProgramWindows::Main() const { return fmMain; }
