// The text of the application's standard error box, free of Qt.
#pragma once

#include <string>

// The message, with a full stop added when it does not end with one.
std::string ErrorBoxText(const std::string& message);
