// What start-up decides, free of Qt: where the settings file set.ini is, its
// keys and the decisions taken on what it holds; and the text of the error
// box that the application object shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The full path of set.ini: beside the executable when its folder is
// writable, else in the user's configuration folder (data_paths.h).
std::string SettingsPath();

inline constexpr const char* SettingSection = "Setting";
inline constexpr const char* OnTopKey = "OnTop";
inline constexpr const char* LastProcessSection = "LastProcessHandle";
inline constexpr const char* LastProcessKey = "Handle";

// Whether a stale instance is to be ended: a main window of the program was
// found (windowPid is its process id), the file holds the id of the process
// that closed last (storedPid, -1 when missing), and the two agree.
bool IsStaleInstance(std::optional<int64_t> windowPid, int32_t storedPid);

// The text of the application's standard error box: the message, with a full
// stop added when it does not end with one.
std::string ErrorBoxText(const std::string& message);
