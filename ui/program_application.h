// The application object as the program sets it up, and as the window tests
// and the benchmarks set it up too: every runtime error of a handler shown
// in the error box (QuorvexApplication), named and versioned, Qt's own
// settings kept in memory, the program's icon, the C number format the movie
// library needs, and a run that goes on when the last window closes (the
// overlay stays shown: the program ends with its main window).
#pragma once

#include "error_box.h"

class ProgramApplication : public QuorvexApplication {
 public:
  ProgramApplication(int& argc, char** argv);
};
