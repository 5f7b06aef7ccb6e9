// One application object for all window tests of an executable.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "qt_settings_memory.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (at build time) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
  KeepQtSettingsInMemory();  // as the program: no dialog state in the user's files
  return RUN_ALL_TESTS();
}
