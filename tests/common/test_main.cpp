// The one main() of the tests that need a Qt application. Listing the tests
// (at build time) or running without an X display uses no window system; a
// test executable may run a child of itself instead and chooses its
// application object (test_main.h).
#include "test_main.h"

#include <gtest/gtest.h>

#include <cstring>

__attribute__((weak)) std::optional<int> RunInsteadOfTests(int, char**) { return std::nullopt; }

__attribute__((weak)) std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
  return std::make_unique<QApplication>(argc, argv);
}

int main(int argc, char** argv) {
  if (const std::optional<int> exitCode = RunInsteadOfTests(argc, argv)) return *exitCode;
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  if (listing || !qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::unique_ptr<QApplication> app = MakeTestApplication(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
