// Window message numbers exchanged between the program and the outside
// libraries. The numbers are fixed: peers rely on them.
#pragma once

#include <cstdint>

inline constexpr uint32_t WM_USER_BASE = 0x0400;
inline constexpr uint32_t WM_GRAPHNOTIFY = WM_USER_BASE + 3;        // 1027
inline constexpr uint32_t WM_KEYNOTIFY = WM_USER_BASE + 100;        // 0x464
inline constexpr uint32_t WM_LEAVEFULLSCREEN = WM_USER_BASE + 101;  // 0x465
inline constexpr uint32_t WM_STOPPLAYBACK = WM_USER_BASE + 102;     // 0x466

// Virtual-key codes the keyboard hook library reports.
inline constexpr int32_t VK_ESCAPE_CODE = 27;
inline constexpr int32_t VK_SPACE_CODE = 32;
