// Definitions of the 21 library functions that answer from the script and
// record each call.
#include "library_doubles.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>

#include "window_message.h"
#include "window_messages.h"

namespace doubles {
namespace {

// A function-local static, so the script exists from the first call on and every double, Script()
// and Reset() share the one object.
LibraryScript& State() {
  static LibraryScript script;
  return script;
}

// Every call since the last Reset(), oldest first; only Finish appends to it.
std::vector<Call>& Record() {
  static std::vector<Call> calls;
  return calls;
}

// Owner of the pixel copy handed out by GetDataPointer; replaced on every call
// so a caller that keeps an old pointer reads freed memory (sanitizers see it).
std::unique_ptr<uint8_t[]>& PixelCopy() {
  static std::unique_ptr<uint8_t[]> copy;
  return copy;
}

// Records a call and returns the scripted result for it.
int32_t Finish(Call call) {
  // The call is recorded before onCall runs, so onCall already sees it in Calls().
  Record().push_back(call);
  const auto& results = State().results;
  const auto found = results.find(call.function);
  // The result is read before onCall, so an onCall that changes results only affects later calls,
  // not this one.
  const int32_t result = found == results.end() ? 0 : found->second;
  if (State().onCall) State().onCall(call);
  return result;
}

// Only the name and integer arguments are set here; path and window stay empty unless the caller
// fills them.
Call Make(const char* name, std::vector<int64_t> args = {}) {
  Call call;
  call.function = name;
  call.args = std::move(args);
  return call;
}

}  // namespace

LibraryScript& Script() { return State(); }

const std::vector<Call>& Calls() { return Record(); }

std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  for (const Call& call : Record()) names.push_back(call.function);
  return names;
}

int CallCount(const std::string& function) {
  return static_cast<int>(std::count_if(Record().begin(), Record().end(),
                                        [&](const Call& c) { return c.function == function; }));
}

const uint8_t* LastPixelBuffer() { return PixelCopy().get(); }

// Assigning a fresh LibraryScript also clears onCall and frameAt; dropping the pixel copy makes
// LastPixelBuffer() nullptr again.
void Reset() {
  State() = LibraryScript{};
  Record().clear();
  PixelCopy().reset();
}

}  // namespace doubles

using doubles::Call;
using doubles::Finish;
using doubles::Make;
using doubles::State;

extern "C" {

int32_t PlayFile(const char* path, QvWindowHandle window) {
  Call call = Make("PlayFile");
  // A null path is recorded as an empty string.
  call.path = path ? path : "";
  call.window = window;
  // The message is posted, not sent, so GraphNotify runs only when the event loop next turns;
  // PlayFile is therefore recorded before that GraphNotify.
  if (State().playFilePostsGraphNotify && window) {
    PostWindowMessage(static_cast<QWidget*>(window), WM_GRAPHNOTIFY);
  }
  return Finish(std::move(call));
}

int32_t PlayMovie(void) { return Finish(Make("PlayMovie")); }
int32_t PauseMovie(void) { return Finish(Make("PauseMovie")); }
int32_t StopMovie(void) { return Finish(Make("StopMovie")); }

int32_t GetDur(int32_t* frames) {
  // Out values are written before Finish, so an onCall cannot change what this call hands back.
  if (frames) *frames = State().duration;
  return Finish(Make("GetDur"));
}

int32_t GetPos(int32_t* frame) {
  if (frame) *frame = State().position;
  return Finish(Make("GetPos"));
}

int32_t SetPos(int32_t frame) {
  // A later GetPos answers this frame until the script is changed again.
  State().position = frame;
  return Finish(Make("SetPos", {frame}));
}

int32_t GetFrameRate(int32_t* millifps) {
  if (millifps) *millifps = State().frameRateMilli;
  return Finish(Make("GetFrameRate"));
}

int32_t GetVideoWH(int32_t* width, int32_t* height) {
  if (width) *width = State().videoWidth;
  if (height) *height = State().videoHeight;
  return Finish(Make("GetVideoWH"));
}

int32_t SizeChange(void) { return Finish(Make("SizeChange")); }

int32_t GraphNotify(void) {
  ++State().graphNotifyCount;
  return Finish(Make("GraphNotify"));
}

int32_t SetFullScreen(int32_t flag) {
  State().fullScreen = flag;
  return Finish(Make("SetFullScreen", {flag}));
}

// Every file is a movie to the double: the window tests choose their movies.
int32_t ProbeMovie(const char* path) {
  Call call = Make("ProbeMovie");
  call.path = path ? path : "";
  Finish(std::move(call));
  // Always 1, whatever results holds for ProbeMovie.
  return 1;
}

int32_t PrepareEngine(void) { return Finish(Make("PrepareEngine")); }

int32_t LoadVobSubFile(const char* path) {
  Call call = Make("LoadVobSubFile");
  call.path = path ? path : "";
  return Finish(std::move(call));
}

int32_t GetLangNum(void) {
  Call call = Make("GetLangNum");
  Finish(call);
  // Read after Finish, so an onCall that changes langNum does change this call's answer; results
  // is not consulted.
  return State().langNum;
}

int32_t GetLangName(int32_t index, char* buffer256) {
  const auto& names = State().langNames;
  // Negative and too-large indexes both give "(Not detected)".
  std::string name = index >= 0 && static_cast<size_t>(index) < names.size()
                         ? names[static_cast<size_t>(index)]
                         : std::string("(Not detected)");
  // At most 255 characters plus the terminator, so the copy fits a 256-byte buffer; an empty name
  // copies only the terminator.
  if (name.size() > 255) name.resize(255);
  if (buffer256) std::memcpy(buffer256, name.c_str(), name.size() + 1);
  return Finish(Make("GetLangName", {index}));
}

int32_t SetCurrentLang(int32_t index) {
  State().currentLang = index;
  return Finish(Make("SetCurrentLang", {index}));
}

int32_t GetFrame(int32_t milliseconds) {
  int32_t result = 0;
  // A set frameAt wins even for a time that frameAtMs also lists.
  if (State().frameAt) {
    result = State().frameAt(milliseconds);
  } else {
    const auto found = State().frameAtMs.find(milliseconds);
    if (found != State().frameAtMs.end()) result = found->second;
  }
  Finish(Make("GetFrame", {milliseconds}));
  return result;
}

int32_t GetCurrentIndex(void) {
  Finish(Make("GetCurrentIndex"));
  // Like GetLangNum, answered after onCall has run.
  return State().currentIndex;
}

int32_t GetDataPointer(uint8_t** pixels, int32_t* rect4) {
  const auto& source = State().pixels;
  auto& copy = doubles::PixelCopy();
  // At least one byte, so an empty pixels list still hands out a non-null buffer; the previous
  // copy is freed here.
  copy.reset(new uint8_t[std::max<size_t>(source.size(), 1)]);
  std::copy(source.begin(), source.end(), copy.get());
  if (pixels) *pixels = copy.get();
  if (rect4) std::copy(std::begin(State().rect), std::end(State().rect), rect4);
  return Finish(Make("GetDataPointer"));
}

int32_t GetPictureTimes(int32_t* startEnd, int32_t capacity) {
  const auto& times = State().pictureTimes;
  const int32_t count = static_cast<int32_t>(times.size() / 2);
  // Copies whole pairs only: with five times, count is 2, and capacity 1 copies two values,
  // capacity 9 copies four, a negative capacity copies none.
  if (startEnd) std::copy_n(times.begin(), 2 * std::clamp(capacity, 0, count), startEnd);
  Finish(Make("GetPictureTimes", {capacity}));
  // The full count comes back whatever the capacity, so a caller can ask once with capacity 0 to
  // learn how much room it needs.
  return count;
}

int32_t SetHook(void) {
  State().hookInstalled = true;
  return Finish(Make("SetHook"));
}

int32_t FreeHook(void) {
  State().hookInstalled = false;
  return Finish(Make("FreeHook"));
}

}  // extern "C"
