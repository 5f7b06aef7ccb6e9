// The window side of loading subtitles, free of Qt.
#pragma once

#include <string>

// The path with the letters A to Z lowered; every other character kept.
std::string LowerAsciiLetters(std::string path);
