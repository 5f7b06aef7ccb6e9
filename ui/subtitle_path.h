// The path a chosen subtitle file is loaded by, free of Qt.
#pragma once

#include <string>

// The path with the letters A to Z lowered; every other character kept.
std::string LowerAsciiLetters(std::string path);
