// The program's version facts (version.h, made by CMake), kept as the
// application's own metadata.
#pragma once

#include "version.h"

class QCoreApplication;

namespace app_info {
// The maker's home page, opened by "&Halbrook Homepage" and the About box.
inline constexpr const char* HomePage = "https://quorvex.halbrook.example/";
}  // namespace app_info

// Names the application (organisation, title, file version) and records the
// product version as the application's "ProductVersion" property.
void ApplyApplicationInfo(QCoreApplication& app);
