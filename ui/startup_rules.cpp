/*
 * Resolves set.ini's path and makes start-up's decisions without Qt.
 */
#include "startup_rules.h"

#include "data_paths.h"

std::string SettingsPath() { return SettingsFilePath(); }

bool IsStaleInstance(std::optional<int64_t> windowPid, int32_t storedPid) {
  if (!windowPid || storedPid == -1) return false;
  return *windowPid == storedPid;
}

std::string ErrorBoxText(const std::string& message) {
  // "Done." is returned as it is, "Failed" becomes "Failed.", and an empty message gives ".".
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}
