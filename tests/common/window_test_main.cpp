// The window tests run in the program's own application object.
#include "program_application.h"
#include "test_main.h"

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
  return std::make_unique<ProgramApplication>(argc, argv);
}
