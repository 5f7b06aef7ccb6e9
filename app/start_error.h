// A start refused before any window is made: the reason goes to standard
// error, and into a message box too when the command line asks for one.
#pragma once

#include <string>

// Prints "quorvex: TEXT" to standard error; with messageBox, shows TEXT in
// the application's error box (made with argv[0] for its name) until OK.
// The caller then ends with exit code 2.
void ReportStartError(const std::string& text, bool messageBox, char* programName);
// The same once the application object exists (the movie probe answers
// beside its making): the box is that application's.
void ReportStartErrorInApplication(const std::string& text, bool messageBox);
