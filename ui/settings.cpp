/*
 * Places set.ini in the executable's folder and decides whether a running instance found is a
 * stale one.
 */
#include "settings.h"

#include "exe_path.h"

std::string SettingsPath() { return ExecutableFolder() + "set.ini"; }

bool IsStaleInstance(std::optional<int64_t> windowPid, int32_t storedPid) {
  if (!windowPid || storedPid == -1) return false;
  return *windowPid == storedPid;
}
