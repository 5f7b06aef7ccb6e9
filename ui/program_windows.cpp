/*
 * Makes the main window, the overlay and the synchronisation dialog in that order, handing each to
 * the main window before the next is made, and deletes them in reverse order; QPointer turns a
 * window already deleted into a null pointer, so deleting it again does nothing.
 */
#include "program_windows.h"

ProgramWindows::ProgramWindows(const std::function<void(QWidget* made)>& afterEach) {
  // The main window's FormCreate runs before the overlay exists.
  main_ = new TfmMain;
  main_->QuitOnClose(true);
  if (afterEach) afterEach(main_);
  overlay_ = new TfmSub;
  main_->UseOverlay(overlay_);
  if (afterEach) afterEach(overlay_);
  synchronize_ = new TfmSynchronize;
  main_->UseSynchronizeDialog(synchronize_);
  if (afterEach) afterEach(synchronize_);
}

ProgramWindows::~ProgramWindows() {
  delete synchronize_.data();
  delete overlay_.data();
  delete main_.data();
}
