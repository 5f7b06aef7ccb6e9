// The main window's arithmetic and text rules, without Qt.
#include <gtest/gtest.h>

#include <algorithm>

#include "geometry_rules.h"
#include "player_key_rules.h"
#include "save_synchronized_rules.h"
#include "startup_rules.h"

namespace {

// The designed heights: status bar 19, strip 83, splitter 4, track bar 17.
constexpr int32_t kExtra = 19 + 83 + 4 + 17;

TEST(Geometry, FitToVideoSizesTheClientArea) {
  struct Case {
    int32_t w, h;
    double scale;
    int32_t clientW, clientH;
  } cases[] = {
      {640, 480, 1, 640, 603},
      {640, 480, 2, 1280, 1083},
      {0, 0, 1, 0, kExtra},               // a movie reported as 0 x 0
      {333, 201, 1.5, 500, 302 + kExtra},  // 499.5 -> 500, 301.5 -> 302 (halves to even)
      {331, 203, 1.5, 496, 304 + kExtra},  // 496.5 -> 496, 304.5 -> 304
  };
  for (const Case& c : cases) {
    const ClientExtent s = FitClientSize(c.w, c.h, c.scale, kExtra);
    EXPECT_EQ(s.Width, c.clientW) << c.w << "x" << c.h << " at " << c.scale;
    EXPECT_EQ(s.Height, c.clientH) << c.w << "x" << c.h << " at " << c.scale;
  }
}

TEST(Geometry, FitToVideoStaysWithinTheScreen) {
  // Frame: 0 wide, 20 high (the menu bar); the area is for the whole window.
  struct Case {
    int32_t w, h;
    double scale;
    int32_t areaW, areaH;
    int32_t clientW, clientH;
  } cases[] = {
      {640, 480, 1, 1280, 1024, 640, 603},      // fits: the plain fit
      {640, 480, 2, 1280, 1103, 1280, 1083},    // fits exactly
      {640, 480, 2, 1280, 1024, 1175, 881 + kExtra},  // height bound: 881 / 480, 1174.67 -> 1175
      {640, 480, 2, 1000, 1024, 1000, 750 + kExtra},  // width bound: 1000 / 640
      {16000, 9000, 1, 1280, 1024, 1280, 720 + kExtra},
      {3840, 2160, 1, 1920, 1080, 1666, 937 + kExtra},  // 937 rows of room: 1665.8 -> 1666
      {3840, 2160, 2, 1920, 1200, 1879, 1057 + kExtra},  // 1057 rows: 1879.1 -> 1879
      {0, 0, 1, 1280, 1024, 0, kExtra},           // a movie reported as 0 x 0
      {640, 480, 1, 1280, 100, 0, kExtra},        // no room for any picture
  };
  for (const Case& c : cases) {
    const ClientExtent s = FitClientSizeWithin(c.w, c.h, c.scale, kExtra, 0, 20, c.areaW, c.areaH);
    EXPECT_EQ(s.Width, c.clientW) << c.w << "x" << c.h << " at " << c.scale << " in " << c.areaW << "x" << c.areaH;
    EXPECT_EQ(s.Height, c.clientH) << c.w << "x" << c.h << " at " << c.scale << " in " << c.areaW << "x" << c.areaH;
    EXPECT_LE(s.Width, c.areaW);
    EXPECT_LE(s.Height + 20, std::max(c.areaH, kExtra + 20));
  }
}

// Maximising gives the largest window the border rule allows on the
// screen's area: the picture's proportion kept, the strip and status bar on
// the screen, and a height the rule itself would give that width.
TEST(Geometry, TheLargestRuleSizeFitsTheArea) {
  struct Case {
    int32_t w, h, frameDX, frameDY, areaW, areaH;
    int32_t clientW, clientH;
  } cases[] = {
      {640, 480, 0, 20, 1280, 1024, 1175, 881 + kExtra},   // height bound: 881 rows, 1174.67 -> 1175
      {320, 240, 0, 20, 1920, 1080, 1249, 937 + kExtra},   // 1250 would give 937.5 -> 938 rows
      {1280, 544, 8, 46, 1280, 1024, 1272, 541 + kExtra},  // width bound: 540.6 -> 541 rows
      {1920, 1080, 8, 46, 1920, 1080, 1620, 911 + kExtra},  // 1621 would give 911.8 -> 912 rows
      {0, 0, 0, 20, 1280, 1024, 1280, 881 + kExtra},       // no movie size: the whole area
      {640, 480, 0, 20, 1280, 100, 0, kExtra},             // no room for any picture
  };
  for (const Case& c : cases) {
    const ClientExtent s = LargestClientSizeWithin(c.w, c.h, kExtra, c.frameDX, c.frameDY, c.areaW, c.areaH);
    EXPECT_EQ(s.Width, c.clientW) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
    EXPECT_EQ(s.Height, c.clientH) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
    if (c.w == 0 || s.Width == 0) continue;
    // The border rule keeps this size as it is, and one pixel wider would
    // not fit the area any more.
    EXPECT_EQ(SizingBottom(0, 0, s.Width + c.frameDX, c.w, c.h, kExtra, c.frameDX, c.frameDY), s.Height + c.frameDY);
    if (s.Width + c.frameDX < c.areaW) {
      EXPECT_GT(SizingBottom(0, 0, s.Width + 1 + c.frameDX, c.w, c.h, kExtra, c.frameDX, c.frameDY), c.areaH);
    }
  }
}

TEST(Geometry, AWindowIsMovedBackIntoTheArea) {
  struct Case {
    int32_t start, length, areaStart, areaLength, placed;
  } cases[] = {
      {100, 500, 0, 1280, 100},    // inside: stays
      {900, 500, 0, 1280, 780},    // past the right edge: moved back
      {-50, 500, 0, 1280, 0},      // past the left edge
      {300, 1280, 0, 1280, 0},     // exactly as long as the area
      {300, 2000, 24, 1280, 24},   // longer: its start edge shows
      {900, 500, 1280, 1024, 1280},  // a second screen to the right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeepWithin(c.start, c.length, c.areaStart, c.areaLength), c.placed) << c.start << "+" << c.length;
  }
}

TEST(Geometry, DraggingTheBorderMakesTheHeightFollowTheWidth) {
  // A 512 x 384 movie; frame 8 wide and 46 high around the client area.
  const int32_t dx = 8, dy = 46, left = 100, top = 50;
  struct Case {
    int32_t clientWidth, picture;
  } cases[] = {{514, 386}, {518, 388}, {513, 385}, {512, 384}, {1024, 768}};
  for (const Case& c : cases) {
    const int32_t right = left + c.clientWidth + dx;
    EXPECT_EQ(SizingBottom(left, top, right, 512, 384, kExtra, dx, dy), top + c.picture + kExtra + dy)
        << "client width " << c.clientWidth;
  }
}

TEST(Geometry, SplitterMoveSetsTheWidthFromThePictureHeight) {
  // 640 x 480 at origin size: outer height 603 + frame 20.
  EXPECT_EQ(SplitterClientWidth(623, 20, kExtra, 640, 480), 640);
  // Strip 20 pixels lower: the picture gains 20 rows, the width 640 * 20 / 480.
  EXPECT_EQ(SplitterClientWidth(623, 20, kExtra - 20, 640, 480), 667);  // 666.67
  EXPECT_EQ(SplitterClientWidth(623, 20, kExtra - 3, 640, 480), 644);   // 644.0
  EXPECT_EQ(SplitterClientWidth(623, 20, kExtra - 9, 640, 480), 652);   // 652.0
}

TEST(FullScreen, OverlaySitsUnderThePictureAndKeepsEightyRows) {
  struct Case {
    int32_t sw, sh, vw, vh, top;
  } cases[] = {
      {1024, 768, 640, 272, 601},   // q = 435
      {1024, 768, 640, 480, 688},   // 768 capped to 688
      {1920, 1080, 1280, 544, 948},
      {1280, 1024, 1280, 864, 944},  // exactly SH - 80 stays
      {1280, 1024, 1280, 865, 944},
      {1280, 1024, 0, 480, 944},     // no width reported: the capped place
      {1280, 1024, -640, 480, 32},   // q = -960, (1024 - 960) / 2
      {1024, 768, 7, 3, 603},        // q = 438 (438.8 truncated), 1206 / 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OverlayTop(c.sw, c.sh, c.vw, c.vh), c.top) << c.vw << "x" << c.vh << " on " << c.sw << "x" << c.sh;
  }
  // The product is 32 bits and wraps like the machine's: 65536 * 65536 = 0.
  EXPECT_EQ(OverlayTop(65536, 1000, 100, 65536), 500);
}

// Keys the keyboard hook reports in full screen: Escape and Space keep
// their own handler, the player's keys get theirs, others nothing.
TEST(PlayerKeys, FullScreenKeysAndWhereASeekLands) {
  EXPECT_EQ(FullScreenKeyCommand(0x25), PlayerKeyCommand::SeekBack);     // Left
  EXPECT_EQ(FullScreenKeyCommand(0x27), PlayerKeyCommand::SeekForward);  // Right
  EXPECT_EQ(FullScreenKeyCommand(0x46), PlayerKeyCommand::LeaveFullScreen);  // F
  EXPECT_EQ(FullScreenKeyCommand(0x51), PlayerKeyCommand::Quit);  // Q
  for (int32_t other : {27, 32, 0x26, 0x28, 0x73, 0x50, 0}) EXPECT_EQ(FullScreenKeyCommand(other), PlayerKeyCommand::None);

  const struct {
    int32_t position;
    double rate;
    int seconds;
    int32_t length;
    int32_t frame;
  } seeks[] = {
      {100, 25, 5, 1000, 225},  {100, 25, -5, 1000, 0},     {300, 25, -5, 1000, 175},
      {900, 25, 5, 1000, 999},  {900, 25, 5, 0, 1025},      {10, 23.976, 5, 1000, 130},  // 129.88
      {0, 29.97, 5, 1000, 150}, {500, 0, 5, 1000, 500},     {500, -25, 5, 1000, 500},
      {2147483600, 25, 5, 0, 2147483647},  // kept in 32 bits
  };
  for (const auto& s : seeks) {
    EXPECT_EQ(SeekFrame(s.position, s.rate, s.seconds, s.length), s.frame) << s.position << " " << s.rate;
  }
}

TEST(FullScreen, TextGrowsWithTheScreensHeight) {
  EXPECT_DOUBLE_EQ(FullScreenTextScale(480), 1.0);
  EXPECT_DOUBLE_EQ(FullScreenTextScale(1024), 1024 / 480.0);
  EXPECT_DOUBLE_EQ(FullScreenTextScale(1080), 2.25);
  EXPECT_DOUBLE_EQ(FullScreenTextScale(360), 1.0);
  EXPECT_DOUBLE_EQ(FullScreenTextScale(0), 1.0);
}

TEST(ErrorBox, AddsAFullStopWhenTheMessageHasNone) {
  EXPECT_EQ(ErrorBoxText("Unable to write to /x/set.ini"), "Unable to write to /x/set.ini.");
  EXPECT_EQ(ErrorBoxText("'12a' is not a valid integer value"), "'12a' is not a valid integer value.");
  EXPECT_EQ(ErrorBoxText("Cannot open file /a/b.srt."), "Cannot open file /a/b.srt.");
  EXPECT_EQ(ErrorBoxText("Done!"), "Done!.");
  EXPECT_EQ(ErrorBoxText(""), ".");
}

TEST(Settings, StaleInstanceOnlyWhenTheStoredIdOwnsTheWindow) {
  EXPECT_TRUE(IsStaleInstance(4242, 4242));
  EXPECT_FALSE(IsStaleInstance(std::nullopt, 4242));  // no window, or a window without a pid
  EXPECT_FALSE(IsStaleInstance(4242, -1));            // nothing stored
  EXPECT_FALSE(IsStaleInstance(4242, 4243));          // some other process
  EXPECT_FALSE(IsStaleInstance(-1, -1));
}

TEST(Settings, LiveBesideTheExecutable) {
  const std::string path = SettingsPath();
  ASSERT_GE(path.size(), 8u);
  EXPECT_EQ(path.substr(path.size() - 8), "/set.ini");
}

TEST(SaveSynchronized, TheNameOfferedAndTheFilesWritten) {
  EXPECT_EQ(SynchronizedNameFor("/v/Some Film.srt", false), "/v/Some Film.synced.srt");
  EXPECT_EQ(SynchronizedNameFor("/v/Film.en.SSA", false), "/v/Film.en.synced.SSA");
  EXPECT_EQ(SynchronizedNameFor("/v/film", false), "/v/film.synced");
  EXPECT_EQ(SynchronizedNameFor("/v/FILM.IDX", true), "/v/FILM.synced.idx");

  using Files = std::vector<std::string>;
  EXPECT_EQ(FilesToWrite("/v/a.srt", false, ""), Files{"/v/a.srt"});
  EXPECT_EQ(FilesToWrite("/v/a.synced.idx", true, ".sub"), (Files{"/v/a.synced.idx", "/v/a.synced.sub"}));
  EXPECT_EQ(FilesToWrite("/v/a.IDX", true, ".SUB"), (Files{"/v/a.IDX", "/v/a.SUB"}));
  EXPECT_EQ(FilesToWrite("/v/fixed", true, ".sub"), (Files{"/v/fixed.idx", "/v/fixed.sub"}));
  EXPECT_EQ(FilesToWrite("/v/a.synced", true, ".sub"), (Files{"/v/a.synced.idx", "/v/a.synced.sub"}));
}

}  // namespace
