/*
 * "Disk full" becomes "Disk full."; an empty message becomes ".".
 */
#include "error_text.h"

std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}
