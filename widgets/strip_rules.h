// The strip splitter's drag rule, free of Qt.
#pragma once

#include <cstdint>

// The strip height a drag of the splitter ends at. proposed is where the user
// let go, available the height the movie panel and the strip share. Both keep
// at least minimum pixels, except that a strip dragged to minimum or less
// snaps closed.
int32_t StripHeightAfterDrag(int32_t proposed, int32_t available, int32_t minimum = 30);
