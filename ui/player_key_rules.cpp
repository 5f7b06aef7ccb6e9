/*
 * Maps full-screen virtual-key codes to player commands and works out the frame a seek of some
 * seconds lands on, kept inside the movie.
 */
#include "player_key_rules.h"

#include <algorithm>
#include <cmath>

#include "numeric.h"

namespace {
constexpr int32_t kVkLeft = 0x25;
constexpr int32_t kVkRight = 0x27;
constexpr int32_t kVkF = 0x46;
constexpr int32_t kVkQ = 0x51;
}  // namespace

PlayerKeyCommand FullScreenKeyCommand(int32_t virtualKey) {
  switch (virtualKey) {
    case kVkLeft: return PlayerKeyCommand::SeekBack;
    case kVkRight: return PlayerKeyCommand::SeekForward;
    case kVkF: return PlayerKeyCommand::LeaveFullScreen;
    case kVkQ: return PlayerKeyCommand::Quit;
    default: return PlayerKeyCommand::None;
  }
}

// Example: position 100, rate 25, seconds -5 gives target -25, raised to 0; position 1000, seconds
// 5, length 1050 gives 1125, lowered to 1049. A zero, negative, NaN or infinite rate fails the
// first test and returns position.
int32_t SeekFrame(int32_t position, double frameRate, int seconds, int32_t length) {
  if (!(frameRate > 0) || !std::isfinite(frameRate)) return position;
  const long double target = static_cast<long double>(position) + static_cast<long double>(seconds) * frameRate;
  int64_t frame = RoundToInt32(target);
  if (length > 0) frame = std::min<int64_t>(frame, length - 1);
  return static_cast<int32_t>(std::max<int64_t>(frame, 0));
}
