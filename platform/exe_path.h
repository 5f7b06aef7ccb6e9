// The running executable's folder: by default where set.ini and tmpsub live
// (data_paths.h).
#pragma once

#include <string>

// Folder of the running executable (read through /proc/self/exe), with a
// trailing '/'. Falls back to the current folder when the link cannot be read.
std::string ExecutableFolder();
