#include "program_application.h"

#include <clocale>

#include "app_info.h"
#include "program_icons.h"
#include "qt_settings_memory.h"

ProgramApplication::ProgramApplication(int& argc, char** argv) : QuorvexApplication(argc, argv) {
  // The movie library (libmpv) needs the C number format; Qt has just set
  // the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  ApplyApplicationInfo(*this);
  KeepQtSettingsInMemory();
  setWindowIcon(ProgramIcon());
  setQuitOnLastWindowClosed(false);
}
