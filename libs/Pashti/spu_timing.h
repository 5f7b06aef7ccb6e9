// Reads the display times and the forced flag of a DVD subpicture unit from
// its display control sequences, without decoding the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pashti {

struct SpuTiming {
  int64_t startMs = 0;            // display start after the packet's time
  std::optional<int64_t> stopMs;  // display stop after the packet's time; none: no stop command
  bool forced = false;            // started by the forced start command
};

// Control-sequence dates count units of 1024/90000 s; milliseconds are
// truncated like the decoder's display times.
int64_t SpuDateToMs(unsigned date);

// The first start command (forced or not) gives the start, the first stop
// command the stop. Empty when the unit is too short or its control
// sequence table lies outside it: such a unit cannot be shown.
std::optional<SpuTiming> ReadSpuTiming(const uint8_t* data, size_t size);

}  // namespace pashti
