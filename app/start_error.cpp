/*
 * Both functions print the reason to standard error. Only ReportStartError makes its own
 * ProgramApplication to show the box.
 */
#include "start_error.h"

#include <cstdio>

#include "error_box.h"
#include "program_application.h"

void ReportStartError(const std::string& text, bool messageBox, char* programName) {
  std::fprintf(stderr, "quorvex: %s\n", text.c_str());
  if (!messageBox) return;
  int argc = 1;
  char* argv[] = {programName, nullptr};
  ProgramApplication app(argc, argv);
  ShowErrorBox(text);
}

void ReportStartErrorInApplication(const std::string& text, bool messageBox) {
  std::fprintf(stderr, "quorvex: %s\n", text.c_str());
  if (messageBox) ShowErrorBox(text);
}
