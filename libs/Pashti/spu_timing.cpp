/*
 * Walks a unit's control commands, taking the date of the first start command as the start and the
 * date of the first stop command as the stop.
 */
#include "spu_timing.h"

#include "spu_control.h"

namespace pashti {

// Dates scale by 1024/90: date 90 gives 1024 ms, and date 1 gives 11 ms after truncation.
int64_t SpuDateToMs(unsigned date) { return (static_cast<int64_t>(date) << 10) / 90; }

std::optional<SpuTiming> ReadSpuTiming(const uint8_t* data, size_t size) {
  SpuTiming timing;
  bool started = false;
  const bool walked = ForEachSpuCommand(data, size, [&](const SpuCommand& c) {
    if ((c.code == 0x00 || c.code == 0x01) && !started) {
      started = true;
      timing.forced = c.code == 0x00;
      timing.startMs = SpuDateToMs(c.date);
    } else if (c.code == 0x02 && !timing.stopMs) {
      timing.stopMs = SpuDateToMs(c.date);
    }
  });
  if (!walked) return std::nullopt;
  return timing;
}

}  // namespace pashti
