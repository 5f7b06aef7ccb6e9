// Program start: the application object, then the three long-lived windows in
// their fixed order (main window, subtitle overlay, synchronisation dialog),
// then the message loop until the main window has closed.
#include <clocale>

#include "app_info.h"
#include "benign_messages.h"
#include "error_box.h"
#include "main_window.h"
#include "overlay_window.h"
#include "program_icons.h"
#include "qt_settings_memory.h"
#include "synchronize_dialog.h"

int main(int argc, char** argv) {
  QuietBenignQtMessages();
  QuorvexApplication app(argc, argv);
  // The movie library (libmpv) needs the C number format; Qt has just set
  // the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  ApplyApplicationInfo(app);
  KeepQtSettingsInMemory();
  QApplication::setWindowIcon(ProgramIcon());
  // The overlay stays shown all the time: the program ends with the main window.
  QApplication::setQuitOnLastWindowClosed(false);

  fmMain = new TfmMain;
  fmSub = new TfmSub;
  fmSynchronize = new TfmSynchronize;
  fmMain->show();
  const int code = QApplication::exec();

  delete fmSynchronize;
  fmSynchronize = nullptr;
  delete fmSub;
  fmSub = nullptr;
  delete fmMain;
  return code;
}
