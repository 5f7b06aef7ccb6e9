// Where the subtitle overlay goes in full screen, free of Qt.
#pragma once

#include <cstdint>

// The top edge of the overlay: the lower edge of the movie picture scaled to
// the screen's width and centred vertically, kept at least capRows above the
// screen's bottom. The product is a 32-bit signed product and the divisions
// truncate toward zero. A movie that reports no width has no picture edge:
// the overlay then takes the capped place.
int32_t OverlayTop(int32_t screenWidth, int32_t screenHeight, int32_t videoWidth, int32_t videoHeight,
                   int32_t capRows = 80);
