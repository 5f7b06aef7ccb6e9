// Settings read from the header lines of an .idx file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pashti {

// The largest picture side a DVD subpicture can describe (12-bit coordinates).
inline constexpr int kMaxPictureSide = 4096;

struct PictureSize {
  int width = 0, height = 0;
};

// True when the header says "forced subs: ON": only the pictures marked
// forced are to be shown.
bool ForcedSubsOnly(std::string_view header);

// The movie frame size from the "size: WxH" line, when there is one whose
// sides are each 1 to kMaxPictureSide; none otherwise.
std::optional<PictureSize> SetSize(std::string_view header);

// The header without its "size:" lines, for the decoder: the size bounds
// pictures here, and the decoder would refuse to open on one it finds odd
// (0x0, -720x-480, 99999x99999), losing every picture.
std::string HeaderForDecoder(std::string_view header);

}  // namespace pashti
