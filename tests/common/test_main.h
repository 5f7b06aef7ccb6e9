// What a test executable may change in the one test main() (test_main.cpp)
// by defining these functions; the defaults are in test_main.cpp.
#pragma once

#include <QApplication>
#include <memory>
#include <optional>

// Runs before anything else with the whole command line: a value ends the
// process with it (a child process the test starts of itself). Default:
// nothing, the tests run.
std::optional<int> RunInsteadOfTests(int argc, char** argv);

// The application object the tests run in. Default: a plain QApplication.
std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv);
