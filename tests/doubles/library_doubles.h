// Scripted stand-ins for the three outside libraries (QuorvexDll, Pashti,
// Ondrel). A test links `quorvex_doubles` in place of the real libraries,
// sets what the C functions answer through Script(), and reads back every
// call in order through Calls(). Everything is meant for the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libraries.h"

namespace doubles {

// One call into a library function, as it was made.
struct Call {
  std::string function;        // "PlayFile", "GetFrame", ...
  std::vector<int64_t> args;   // integer arguments in order (out pointers are not listed)
  std::string path;            // PlayFile / LoadVobSubFile: the path text
  QvWindowHandle window = nullptr;  // PlayFile: the window handle
};

// What the functions answer. Reset() puts every field back to these defaults.
struct LibraryScript {
  // Return value of each function by name; a function not listed returns 0.
  // GetLangNum, GetFrame and GetCurrentIndex answer from their fields below.
  std::map<std::string, int32_t> results;

  // ---- QuorvexDll ----
  int32_t frameRateMilli = 25000;  // GetFrameRate: frames per second x 1000
  int32_t duration = 0;            // GetDur: length in frames
  int32_t position = 0;            // GetPos; SetPos(n) sets it to n
  int32_t videoWidth = 0;          // GetVideoWH
  int32_t videoHeight = 0;
  // PlayFile posts WM_GRAPHNOTIFY to the window it was given (as the real
  // library does when the engine has events) when this is true.
  bool playFilePostsGraphNotify = false;
  int graphNotifyCount = 0;        // how often GraphNotify ran
  int32_t fullScreen = 0;          // last SetFullScreen flag

  // ---- Pashti ----
  int32_t langNum = -1;                 // GetLangNum
  std::vector<std::string> langNames;   // GetLangName(i); beyond the list: "(Not detected)"
  int32_t currentLang = -1;             // last SetCurrentLang index
  // GetFrame(ms): frameAt when set, otherwise frameAtMs[ms], otherwise 0.
  std::function<int32_t(int32_t ms)> frameAt;
  std::map<int32_t, int32_t> frameAtMs;
  int32_t currentIndex = 0;             // GetCurrentIndex
  int32_t rect[4] = {0, 0, 0, 0};       // GetDataPointer: Left, Top, Right, Bottom
  std::vector<uint8_t> pixels;          // blue, green, red, opacity per pixel, rows top to bottom
  std::vector<int32_t> pictureTimes;    // GetPictureTimes: start, end, start, end, ...

  // ---- Ondrel ----
  bool hookInstalled = false;           // SetHook sets, FreeHook clears

  // Runs after every call has been recorded and answered (for example to
  // post a window message or change the script from inside a library call).
  std::function<void(const Call&)> onCall;
};

// The script the functions answer from.
LibraryScript& Script();
// Every call since the last Reset(), in order.
const std::vector<Call>& Calls();
// Names of the calls in order (handy for EXPECT_EQ against a list).
std::vector<std::string> CallNames();
// How many calls to one function were made.
int CallCount(const std::string& function);
// The buffer handed out by the last GetDataPointer (nullptr before the first);
// every GetDataPointer hands out a fresh copy of Script().pixels.
const uint8_t* LastPixelBuffer();
// Clears the call record and restores every scripted value.
void Reset();

}  // namespace doubles
