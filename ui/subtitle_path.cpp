/*
 * Lowers ASCII letters only, so bytes of multibyte UTF-8 characters stay unchanged.
 */
#include "subtitle_path.h"

std::string LowerAsciiLetters(std::string path) {
  for (char& c : path) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return path;
}
