// The running executable's folder, where set.ini and tmpsub live.
#pragma once

#include <string>

// Folder of the running executable (read through /proc/self/exe), with a
// trailing '/'. Falls back to the current folder when the link cannot be read.
std::string ExecutableFolder();
