// The program's version facts, kept as the application's own metadata.
#pragma once

class QCoreApplication;

namespace app_info {
inline constexpr const char* Company = "Halbrook";
inline constexpr const char* Product = "Quorvex";
inline constexpr const char* FileVersion = "4.0.0.0";
inline constexpr const char* ProductVersion = "2.0.0.0";
// The maker's home page, opened by "&Halbrook Homepage" and the About box.
inline constexpr const char* HomePage = "https://quorvex.halbrook.example/";
}  // namespace app_info

// Names the application (organisation, title, file version) and records the
// product version as the application's "ProductVersion" property.
void ApplyApplicationInfo(QCoreApplication& app);
