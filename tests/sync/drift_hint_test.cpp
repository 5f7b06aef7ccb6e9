// The drift hint on subtitles shaped as real ones are: a film's subtitle
// whose last line ends a few minutes before the credits, played against a
// movie at another frame rate.
#include <gtest/gtest.h>

#include "drift_hint.h"

TEST(FindDrift, RealShapedSubtitlesAgainstTheirMovies) {
  const double ntsc = 24000.0 / 1001.0;
  // A 100-minute film at 23.976 whose last line ends 0.2 % before its end;
  // the same film sped up to 25 fps lasts 95.9 minutes.
  const double film = 100 * 60000.0;
  const double lastLine = film * 0.998;
  const double pal = film * ntsc / 25;
  const struct {
    const char* name;
    double span, movie, movieRate;
    bool hint;
    std::optional<double> rate;
  } cases[] = {
      {"23.976 subtitle on the 25 fps movie", lastLine, pal, 25, true, 23.976},
      {"25 fps subtitle on the 23.976 movie", lastLine * ntsc / 25, film, ntsc, true, 25},
      // 25/24 lies a tenth of a percent from 25/23.976: the commoner wins.
      {"24 fps subtitle on a 25 fps movie", film * 0.999, film * 24 / 25, 25, true, 23.976},
      {"24 fps subtitle ending early on a 25 fps movie", film * 0.9955, film * 24 / 25, 25, true, 24},
      {"25 fps subtitle on a 24 fps movie", film * 0.998 * 24 / 25, film, 24, true, 25},
      {"subtitle in step, ending with the movie", film, film, ntsc, false, std::nullopt},
      {"subtitle in step, ending at the credits", film * 0.93, film, 25, false, std::nullopt},
      {"another cut: ends 3 minutes after the movie", film + 180000, film, 25, true, std::nullopt},
      {"23.976 subtitle on a 24 fps movie", film * 1.0005 * 24 / ntsc, film * 1.0005, 24, true, 23.976},
      {"no movie length yet", lastLine, 0, 25, false, std::nullopt},
      {"no cue", 0, film, 25, false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto hint = FindDrift(c.span, c.movie, c.movieRate);
    ASSERT_EQ(hint.has_value(), c.hint) << c.name;
    if (!hint) continue;
    EXPECT_FALSE(hint->Line.empty()) << c.name;
    EXPECT_LT(hint->Line.size(), 90u) << c.name;  // one short line
    ASSERT_EQ(hint->Rate.has_value(), c.rate.has_value()) << c.name;
    if (c.rate) {
      EXPECT_DOUBLE_EQ(*hint->Rate, *c.rate) << c.name;
    }
  }
}

TEST(FindDrift, TheLineNamesTheRateAndHowFarOff) {
  const auto hint = FindDrift(6000000.0 * 25 * 1001 / 24000, 6000000, 25);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->Line, "Subtitle runs 4.3 % long: made for 23.976 fps? See Synchronize.");
  // Half a percent off the ratio is the edge: 25/24 less 0.49 % still
  // offers 24, less 0.51 % offers nothing.
  const auto inside = FindDrift(6000000 * 25 / 24.0 * 0.9951, 6000000, 25);
  ASSERT_TRUE(inside && inside->Rate);
  EXPECT_DOUBLE_EQ(*inside->Rate, 24);
  const auto outside = FindDrift(6000000 * 25 / 24.0 * 0.9949, 6000000, 25);
  EXPECT_FALSE(outside && outside->Rate);
}
