// The widgets' rules, without Qt.
#include <gtest/gtest.h>

#include "strip_rules.h"

namespace {

TEST(Geometry, StripDragKeepsThirtyPixelsOrSnapsClosed) {
  struct Case {
    int32_t proposed, available, strip;
  } cases[] = {
      {83, 400, 83}, {31, 400, 31}, {30, 400, 0}, {5, 400, 0}, {-20, 400, 0},
      {370, 400, 370},  // the movie panel keeps exactly 30
      {371, 400, 370}, {900, 400, 370},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripHeightAfterDrag(c.proposed, c.available), c.strip) << c.proposed << " of " << c.available;
  }
}

}  // namespace
