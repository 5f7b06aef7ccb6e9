// One application object, named as the program names it, for all window tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app_info.h"
#include "error_box.h"
#include "qt_settings_memory.h"

int main(int argc, char** argv) {
  // Listing the tests (at build time) needs no display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QuorvexApplication app(argc, argv);
  ApplyApplicationInfo(app);
  KeepQtSettingsInMemory();  // as the program: no dialog state in the user's files
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
