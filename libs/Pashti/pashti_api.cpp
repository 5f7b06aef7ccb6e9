// The library's C functions over one VobSubSet. Nothing thrown inside may
// cross into the caller: a failure answers like an empty set.
#include <algorithm>
#include <cstdint>
#include <new>

#include "libraries.h"
#include "vobsub_set.h"

namespace {

// One set for the whole process, made on first use; each exported function works on it.
pashti::VobSubSet& Set() {
  static pashti::VobSubSet set;
  return set;
}

// Runs body and returns its result. On any exception it empties the set and returns 0, so a
// guarded call that fails reports 0 and leaves no half-loaded set behind. A throw from Clear
// itself is swallowed as well.
template <typename F>
int32_t Guarded(F&& body) {
  try {
    return body();
  } catch (...) {
    try {
      Set().Clear();
    } catch (...) {
    }
    return 0;
  }
}

}  // namespace

extern "C" {

int32_t LoadVobSubFile(const char* path) {
  return Guarded([&] {
    // A null path empties the set and reports 0, like a failed load.
    if (path == nullptr) {
      Set().Clear();
      return 0;
    }
    return Set().Load(path) ? 1 : 0;
  });
}

int32_t GetLangNum(void) {
  return Guarded([] { return Set().HighestLanguageIndex(); });
}

int32_t GetLangName(int32_t index, char* buffer256) {
  if (buffer256 == nullptr) return 0;
  const int32_t ok = Guarded([&] {
    pashti::CopyName(Set().LanguageName(index), buffer256);
    return 1;
  });
  // Even on failure the buffer receives the kNotDetected name, so the caller still gets a name to
  // read.
  if (!ok) pashti::CopyName(pashti::kNotDetected, buffer256);
  return ok;
}

int32_t SetCurrentLang(int32_t index) {
  return Guarded([&] {
    Set().SelectLanguage(index);
    return 1;
  });
}

int32_t GetFrame(int32_t milliseconds) {
  return Guarded([&] { return Set().PictureDueAt(milliseconds) ? 1 : 0; });
}

int32_t GetCurrentIndex(void) {
  // This call is not wrapped in Guarded.
  return Set().CurrentNumber();
}

int32_t GetDataPointer(uint8_t** pixels, int32_t* rect4) {
  return Guarded([&] {
    Set().HandOut(pixels, rect4);
    return 1;
  });
}

// Writes up to capacity start-end pairs, each clamped to the int32 range, and returns the full
// count, so a caller can size its buffer by asking first. With a null buffer or capacity 0 or
// less, nothing is written. For example, 5 intervals with capacity 3 write 6 values and return 5.
int32_t GetPictureTimes(int32_t* startEnd, int32_t capacity) {
  return Guarded([&] {
    const std::vector<pashti::DueInterval>& times = Set().CurrentTimes();
    const size_t room = startEnd != nullptr && capacity > 0 ? static_cast<size_t>(capacity) : 0;
    auto clamp = [](int64_t ms) { return static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX)); };
    for (size_t i = 0; i < std::min(room, times.size()); ++i) {
      startEnd[2 * i] = clamp(times[i].startMs);
      startEnd[2 * i + 1] = clamp(times[i].endMs);
    }
    return static_cast<int32_t>(std::min<size_t>(times.size(), INT32_MAX));
  });
}

}  // extern "C"
