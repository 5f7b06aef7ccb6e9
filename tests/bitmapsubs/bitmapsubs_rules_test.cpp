// The Qt-free rules of bitmapsubs/: laying a picture onto black and placing
// it, and the items of the language list.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "errors.h"
#include "language_rules.h"
#include "picture_rules.h"

namespace {

// Each colour byte becomes byte x alpha >> 8, and alpha is kept. For example, 200 x 128 >> 8 =
// 100, 255 x 255 >> 8 = 254, and alpha 1 turns 7, 8, 9 into 0.
TEST(PictureLayout, LaysPixelsOntoBlack) {
  std::vector<uint8_t> pixels = {200, 100, 50, 128,   // half opaque
                                 255, 255, 255, 255,  // opaque white
                                 90, 180, 250, 0,     // transparent
                                 7, 8, 9, 1};
  // The count is in pixels (four bytes each), not bytes.
  LayOntoBlack(pixels.data(), 4);
  const std::vector<uint8_t> expected = {100, 50, 25, 128, 254, 254, 254, 255,
                                         0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(pixels, expected);
}

// The result is (first - second) / 2, truncated toward zero, so -7 gives -3. A result beyond 32
// bits is clamped, as the INT32_MIN case shows.
TEST(PictureLayout, CentredPlacementTruncatesTowardZero) {
  EXPECT_EQ(CentredLeft(558, 550), 4);  // outer width 8 more than the client area
  EXPECT_EQ(CentredLeft(100, 107), -3);
  EXPECT_EQ(CentredLeft(107, 100), 3);
  EXPECT_EQ(CentredLeft(0, 0), 0);
  EXPECT_EQ(CentredLeft(0, 1LL << 40), INT32_MIN);
  // Rects are left, top, right, bottom. Zero or negative height or width counts as empty. Width is
  // computed in 64 bits, so INT32_MAX - INT32_MIN gives UINT32_MAX without overflow.
  const int32_t flat[4] = {10, 20, 15, 20};
  EXPECT_TRUE(PictureSizeOf(flat).IsEmpty());
  const int32_t inverted[4] = {10, 20, 5, 10};
  EXPECT_TRUE(PictureSizeOf(inverted).IsEmpty());
  const int32_t wide[4] = {INT32_MIN, 0, INT32_MAX, 1};
  EXPECT_EQ(PictureSizeOf(wide).Width, int64_t{UINT32_MAX});
}

// The filter is case-sensitive: only "(Not detected)" and the empty name are refused. The index is
// read from the text before the first " -", after leading blanks. A sign and a "$" hexadecimal
// prefix are allowed.
TEST(LanguageItem, ItemsAndTheirIndexes) {
  EXPECT_FALSE(IsOfferedLanguage(""));
  EXPECT_FALSE(IsOfferedLanguage("(Not detected)"));
  EXPECT_TRUE(IsOfferedLanguage("(not detected)"));
  EXPECT_TRUE(IsOfferedLanguage("English"));
  EXPECT_EQ(LanguageItemText(3, "English"), "3 - English");
  EXPECT_EQ(LanguageItemText(0, ""), "0 - ");
  const struct {
    const char* item;
    int32_t index;
  } cases[] = {
      {"3 - English", 3},
      {"12 - Serbo - Croatian", 12},  // the first " -" follows the index
      {"7 -", 7},
      {" \t9 - x", 9},
      {"-4 - negative", -4},
      {"$1F - hex", 31},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageIndexOf(c.item), c.index) << c.item;
  // A ConvertError is thrown for a missing " -" separator, a non-number, an empty item, or an
  // index too large for 32 bits.
  for (const char* bad : {"x - y", "5", "", "99999999999 - big"}) {
    EXPECT_THROW(LanguageIndexOf(bad), ConvertError) << bad;
  }
}

}  // namespace
