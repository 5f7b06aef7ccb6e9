// The Qt-free rules of playback/: movie commands and filters, the position
// tick and the synchronisation offset, the frame-rate choice, number texts
// and the subtitle found beside a movie.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>
#include <vector>

#include "frame_rate_rules.h"
#include "movie_rules.h"
#include "number_text_rules.h"
#include "subtitle_autoload_rules.h"
#include "tagged_subtitle_rules.h"
#include "tick_rules.h"

namespace {

// Hours are the whole seconds divided by 3600, with no wrap at 24, and minutes and seconds come
// from the remainder, none of them padded: 3725 is 1 hour with 125 s left, so 2 minutes and 5
// seconds, giving 1:2:5.
TEST(FormatClock, HoursMinutesSecondsWithoutLeadingZeros) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "0:0:0"},         {6, "0:0:6"},           {59, "0:0:59"},
      {60, "0:1:0"},        {3725, "1:2:5"},        {86400, "24:0:0"},
      {359999, "99:59:59"}, {INT32_MAX, "596523:14:7"},
      // Integer division truncates toward zero, so parts of a negative
      // number are negative each.
      {-1, "0:0:-1"},       {-3725, "-1:-2:-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
}

TEST(FloatText, ShortestGeneralFormWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {23.976, "23.976"},
      {25, "25"},
      {29.97, "29.97"},
      {0.1 + 0.2, "0.3"},
      {1.23456789012345678, "1.23456789012346"},
      {100, "100"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},  // rounds up to sixteen integer digits
      {1e20, "1E20"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {1e-6, "1E-6"},
      {1.5e-7, "1.5E-7"},
      {-1.5e-7, "-1.5E-7"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatText(c.value, "."), c.text) << c.value;
}

// The given separator stands where the point would be, in plain and exponent forms alike, and
// whole numbers carry none.
TEST(FloatText, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(FloatText(23.976, ","), "23,976");
  EXPECT_EQ(FloatText(1.5e-7, ","), "1,5E-7");
  EXPECT_EQ(FloatText(25, ","), "25");
  EXPECT_EQ(FrameRateText(29.97, ","), "29,97fps");
}

TEST(TickArithmetic, RoundsHalvesToEven) {
  EXPECT_EQ(SecondsAt(150, 25), 6);
  EXPECT_EQ(SecondsAt(125, 50), 2);  // 2.5
  EXPECT_EQ(SecondsAt(175, 50), 4);  // 3.5
  EXPECT_EQ(SecondsAt(-125, 50), -2);
  EXPECT_EQ(OffsetFrames(500, 25), 12);      // 12.5
  EXPECT_EQ(OffsetFrames(500, 23.976), 12);  // 11.988
  EXPECT_EQ(OffsetFrames(1500, 25), 38);     // 37.5
  EXPECT_EQ(OffsetFrames(1000, 25), 25);
  EXPECT_EQ(OffsetFrames(-1000, 25), -25);
  EXPECT_EQ(OffsetFrames(1000, 0), 0);
  EXPECT_EQ(OffsetFrames(1000, -25), -25);  // the formula as it stands
  EXPECT_EQ(MillisecondsAt(3, 25), 120);
  EXPECT_EQ(MillisecondsAt(1, 23.976), 42);  // 41.708
  EXPECT_EQ(MillisecondsAt(250, 25), 10000);
  // 10 s of a clock-timed cue at a forced 25 fps and at the movie's 23.976.
  EXPECT_EQ(OffsetFrames(10000, 25), 250);
  // 240 is 239.76 rounded, so the same cue starts 10 frames earlier than at the forced 25 fps.
  EXPECT_EQ(OffsetFrames(10000, 23.976), 240);
}

// Results that would leave the int32_t range are clamped to INT32_MAX or INT32_MIN instead of
// wrapping. For example, INT32_MAX frames at 0.001 fps come to about 2.1e12 seconds, and SecondsAt
// returns INT32_MAX.
TEST(TickArithmetic, ResultsBeyondThe32BitRangeStopAtItsEnds) {
  EXPECT_EQ(SecondsAt(INT32_MAX, 0.001), INT32_MAX);
  EXPECT_EQ(OffsetFrames(INT32_MIN, 1000), INT32_MIN);
  EXPECT_EQ(AddFrames(INT32_MAX, 10), INT32_MAX);
  EXPECT_EQ(AddFrames(INT32_MIN, -10), INT32_MIN);
  EXPECT_EQ(AddFrames(-5, 3), -2);
}

// TrackPosition is the raw frame. ShownPosition adds the continued-play frameOffset, clamped at
// the int32_t ends. LookupPosition adds OffsetFrames(sync, rate) to the shown position. ShowsClock
// is true for the positive rates and false for 0 and -25. Example: frame 100 with +500 ms at
// 23.976 fps adds 11.988, which rounds to 12, so the subtitle is looked up at frame 112.
TEST(TickArithmetic, PositionsOfOneTick) {
  const struct {
    int32_t frame, frameOffset, sync;
    double rate;
    int32_t track, shown;
    bool clock;
    int32_t lookup;
  } cases[] = {
      {150, 0, 0, 25, 150, 150, true, 150},
      {0, 1000, 0, 25, 0, 1000, true, 1000},     // the track bar gets the frame before the offset
      {100, 0, 1000, 25, 100, 100, true, 125},   // +1 s looks 25 frames ahead
      {100, 0, -1000, 25, 100, 100, true, 75},   // -1 s looks 25 frames behind
      {100, 0, 500, 25, 100, 100, true, 112},    // 12.5 rounds to 12
      {100, 0, 500, 23.976, 100, 100, true, 112},
      {100, 50, 1000, 0, 100, 150, false, 150},  // no rate: no clock text, no offset
      {100, 0, 1000, -25, 100, 100, false, 75},  // a negative rate keeps the formula
      {INT32_MAX, 10, 0, 25, INT32_MAX, INT32_MAX, true, INT32_MAX},
  };
  for (const auto& c : cases) {
    const TickPositions t = ComputeTickPositions(c.frame, c.frameOffset, c.sync, c.rate);
    EXPECT_EQ(t.TrackPosition, c.track) << c.frame << " " << c.sync << " " << c.rate;
    EXPECT_EQ(t.ShownPosition, c.shown) << c.frame << " " << c.sync << " " << c.rate;
    EXPECT_EQ(t.ShowsClock, c.clock) << c.frame << " " << c.sync << " " << c.rate;
    EXPECT_EQ(t.LookupPosition, c.lookup) << c.frame << " " << c.sync << " " << c.rate;
  }
}

// The fifth argument converts the shown position to the subtitle's own frame numbering, and the
// sync offset still converts at the movie's 25 fps. Frame 1000 at this scale looks up 959, and
// +2000 ms then adds 50 frames, giving 1009. A scale of 0 leaves the position unchanged.
TEST(TickArithmetic, AFrameScaleLooksUpTheSubtitleFrameOfTheMovieFrame) {
  const double scale = 25 / (24000.0 / 1001);  // frames numbered at 23.976 on a 25 fps movie
  const struct {
    int32_t frame, frameOffset, sync;
    double scale;
    int32_t lookup;
  } cases[] = {
      {1000, 0, 0, 1.0, 1000},
      {1000, 0, 0, scale, 959},      // 958.99 movie frames
      {1000, 0, 2000, scale, 1009},  // then 2 s of the offset at 25 fps
      {500, 500, 0, scale, 959},     // the continued-play offset is movie frames too
      {1000, 0, 0, 0.0, 1000},       // no scale
      {INT32_MAX, 0, 0, 0.5, INT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComputeTickPositions(c.frame, c.frameOffset, c.sync, 25, c.scale).LookupPosition, c.lookup)
        << c.frame << " " << c.scale;
}

// PositionText joins the frame with FormatClock of its rounded seconds: 1000 frames at 25 fps are
// 40 s, so the text is 1000/0:0:40. The picture size puts '*' between width and height.
TEST(StatusTexts, PanelsOneToThree) {
  EXPECT_EQ(PositionText(150, 25), "150/0:0:6");
  EXPECT_EQ(PositionText(1000, 25), "1000/0:0:40");
  EXPECT_EQ(PositionText(0, 23.976), "0/0:0:0");
  EXPECT_EQ(FrameRateText(23.976, "."), "23.976fps");
  EXPECT_EQ(FrameRateText(25, "."), "25fps");
  EXPECT_EQ(PictureSizeText(640, 480), "640*480");
}

// FrameRateForTag maps tag 0 to whatever movie rate it is given and tags 1 to 5 to the fixed rates
// 23.976, 24, 25, 29.97 and 30. The panel names tag 0 by its caption and the other tags by
// FrameRateText, which adds the fps suffix.
TEST(FrameRateChoice, SixItemsByTag) {
  const struct {
    int tag;
    double rate;
    const char* panel;
  } cases[] = {
      {0, 23.976, "Subtitle FrameRate:Same As Movie"},
      {1, 23.976, "Subtitle FrameRate:23.976fps"},
      {2, 24, "Subtitle FrameRate:24fps"},
      {3, 25, "Subtitle FrameRate:25fps"},
      {4, 29.97, "Subtitle FrameRate:29.97fps"},
      {5, 30, "Subtitle FrameRate:30fps"},
  };
  for (const auto& c : cases) {
    const double rate = FrameRateForTag(c.tag, 23.976);
    // The rates are compared exactly, so each fixed tag must return the same double as the literal
    // in the table.
    EXPECT_EQ(rate, c.rate) << c.tag;
    EXPECT_EQ(SubtitleFrameRateText(c.tag, rate, "."), c.panel) << c.tag;
  }
  // Same As Movie is exactly the movie's own rate.
  EXPECT_EQ(FrameRateForTag(0, 29.97002997), 29.97002997);
}

// A solved rate is shown to three decimals, so 24.12345 appears as 24.123 both in the custom
// caption and in the panel with the caller's separator. FixedRateTagNear returns a fixed item's
// tag only for a rate within a few ten-thousandths of that item: 24.0004 is still tag 2, while
// 23.9754 (0.0006 below 23.976) and 24.123 get -1.
TEST(FrameRateChoice, ASolvedRateIsCustomUnlessAFixedItemShowsIt) {
  EXPECT_EQ(CustomRateCaption(24.12345), "Custom (24.123)");
  EXPECT_EQ(SubtitleFrameRateText(kCustomRateTag, 24.12345, ","), "Subtitle FrameRate:24,123fps");
  const struct {
    double rate;
    int tag;
  } cases[] = {{23.9761, 1}, {24000.0 / 1001, 1}, {23.9754, -1}, {24.0004, 2}, {25, 3}, {29.97, 4}, {24.123, -1}};
  for (const auto& c : cases) EXPECT_EQ(FixedRateTagNear(c.rate), c.tag) << c.rate;
}

// SteppedOffset adds each step with no bound of its own, so a thousand +10 s steps reach
// 10,000,000 ms. At the int32_t ends the sum clamps instead of wrapping.
TEST(SyncOffset, StepsAreNeverClampedButDoNotWrap) {
  EXPECT_EQ(SteppedOffset(0, -10000), -10000);
  EXPECT_EQ(SteppedOffset(-10000, 1000), -9000);
  int32_t value = 0;
  for (int i = 0; i < 1000; ++i) value = SteppedOffset(value, 10000);
  EXPECT_EQ(value, 10000000);
  EXPECT_EQ(SteppedOffset(INT32_MAX - 5, 10), INT32_MAX);
  EXPECT_EQ(SteppedOffset(INT32_MIN + 5, -10), INT32_MIN);
}

// SubtitleCandidates keeps the folder and stem and swaps the movie's extension for each subtitle
// extension, in the fixed order idx, sub, srt, ssa, vtt, ass that the first-found search follows.
TEST(AutoLoad, CandidatesReplaceTheFileNamesExtension) {
  const auto names = SubtitleCandidates("/m/film.mpeg");
  EXPECT_EQ(names[0], "/m/film.idx");
  EXPECT_EQ(names[1], "/m/film.sub");
  EXPECT_EQ(names[2], "/m/film.srt");
  EXPECT_EQ(names[3], "/m/film.ssa");
  EXPECT_EQ(names[4], "/m/film.vtt");
  EXPECT_EQ(names[5], "/m/film.ass");
}

// A tag between the movie's name and a subtitle extension: the user's
// language first (by the order of the extensions), then every other tag (by
// that order, then byte order); name and extension in any case of A-Z.
TEST(AutoLoad, TaggedNamesTheUsersLanguageFirst) {
  const std::vector<std::string> english{"en", "eng", "English"};
  const std::vector<std::string> german{"de", "ger", "deu", "German", "Deutsch"};
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> languages;
    const char* chosen;
  } cases[] = {
      {"one tag", {"Film.en.srt"}, english, "Film.en.srt"},
      {"the user's language before another", {"Film.de.srt", "Film.en.srt"}, english, "Film.en.srt"},
      {"... whatever its extension's place", {"Film.de.srt", "Film.en.ass"}, english, "Film.en.ass"},
      {"another user, another choice", {"Film.de.srt", "Film.en.srt"}, german, "Film.de.srt"},
      {"three-letter codes and names", {"Film.fr.srt", "Film.GER.srt"}, german, "Film.GER.srt"},
      {"the language's own name", {"Film.fr.srt", "Film.deutsch.vtt"}, german, "Film.deutsch.vtt"},
      {"a region after the code", {"Film.fr.srt", "Film.en-US.ssa"}, english, "Film.en-US.ssa"},
      {"the language among other tags", {"Film.fr.srt", "Film.forced.en.srt"}, english, "Film.forced.en.srt"},
      {"no language of the user's: extension order", {"Film.fr.vtt", "Film.es.srt"}, english, "Film.es.srt"},
      {"then byte order", {"Film.fr.srt", "Film.es.srt"}, english, "Film.es.srt"},
      {"no locale language known", {"Film.en.vtt", "Film.de.srt"}, {}, "Film.de.srt"},
      {"a bitmap set first among the user's", {"Film.en.srt", "Film.en.idx", "Film.en.sub"}, english, "Film.en.idx"},
      {"any letter case of name and extension", {"FILM.en.SRT"}, english, "FILM.en.SRT"},
      {"a longer name is another movie", {"Film 2.en.srt", "Filmen.srt"}, english, ""},
      {"an empty tag is no tag", {"Film..srt"}, english, ""},
      {"not a subtitle extension", {"Film.en.txt", "Film.en.mkv", "Film.en.srt.bak"}, english, ""},
      {"a part that only starts with the code is not it", {"Film.ens.vtt", "Film.de.srt"}, {"en"}, "Film.de.srt"},
  };
  // ChooseTaggedSubtitle takes the movie's stem, bare file names and the user's language tags, and
  // returns the chosen name, or an empty string when no name qualifies.
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseTaggedSubtitle("Film", c.files, c.languages), c.chosen) << c.what;
  }
  // An empty stem matches nothing, not even a name that is only a tag and an extension.
  EXPECT_EQ(ChooseTaggedSubtitle("", {".en.srt"}, english), "");
}

// The tagged names come after every one of the six plain names, and
// anything that is not a regular file is passed over.
TEST(AutoLoad, TaggedNamesComeAfterThePlainOnes) {
  namespace fs = std::filesystem;
  // Each process gets its own folder, and the folder's name holds spaces and parentheses, so such
  // paths are looked up as they are and parallel runs do not share files.
  const fs::path dir = fs::temp_directory_path() / ("qv_tagged_" + std::to_string(::getpid())) / "Some Film (2019)";
  // Starts from an empty folder even if one with this name is left over.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string movie = (dir / "Some Film.mkv").string();
  const std::vector<std::string> english{"en", "eng", "English"};
  std::ofstream(dir / "Some Film.en.srt") << "x";
  std::ofstream(dir / "Some Film.ASS") << "x";
  // The plain name wins over the tagged one, even with the last of the plain extensions and a
  // different letter case.
  EXPECT_EQ(FirstExistingSubtitle(movie, english), (dir / "Some Film.ASS").string());
  fs::remove(dir / "Some Film.ASS");
  EXPECT_EQ(FirstExistingSubtitle(movie, english), (dir / "Some Film.en.srt").string());
  fs::remove(dir / "Some Film.en.srt");
  // A directory here and a named pipe on the next line take the two English names. Neither counts
  // as a regular file, so the French tag is the only one left.
  fs::create_directories(dir / "Some Film.en.srt");
  // mkfifo returns 0 on success, and the assertion ends the test if the pipe cannot be made.
  ASSERT_EQ(::mkfifo((dir / "Some Film.en.vtt").c_str(), 0644), 0);
  std::ofstream(dir / "Some Film.fr.ssa") << "x";
  EXPECT_EQ(FirstExistingSubtitle(movie, english), (dir / "Some Film.fr.ssa").string());
  // Removes the per-process parent folder as well, not only the movie's folder.
  fs::remove_all(dir.parent_path());
}

TEST(AutoLoad, FirstFoundCandidateWinsInAnyLetterCase) {
  namespace fs = std::filesystem;
  const struct {
    std::vector<const char*> files;
    const char* found;
  } cases[] = {
      {{"My Film.idx", "My Film.sub", "My Film.srt"}, "My Film.idx"},
      {{"My Film.idx", "My Film.srt"}, "My Film.idx"},  // the loader then finds no companion .sub
      {{"My Film.sub", "My Film.srt"}, "My Film.sub"},
      {{"My Film.srt", "My Film.ssa"}, "My Film.srt"},
      {{"My Film.ssa"}, "My Film.ssa"},
      {{"My Film.ssa", "My Film.vtt"}, "My Film.ssa"},
      {{"My Film.vtt"}, "My Film.vtt"},
      {{"My Film.VTT", "My Film.txt"}, "My Film.VTT"},
      {{"My Film.txt"}, ""},
      {{}, ""},
      // Names that differ only in the case of A-Z are found, in the same order.
      {{"My Film.SRT"}, "My Film.SRT"},
      {{"my film.Srt"}, "my film.Srt"},
      {{"MY FILM.IDX", "MY FILM.SUB"}, "MY FILM.IDX"},
      {{"My Film.SSA", "my film.srt"}, "my film.srt"},
      {{"My Film.Sub", "My Film.srt"}, "My Film.Sub"},
      // The exact name wins over one of another case; among others, the
      // first in byte order.
      {{"MY FILM.SRT", "My Film.srt", "my film.srt"}, "My Film.srt"},
      {{"my film.srt", "MY FILM.SRT"}, "MY FILM.SRT"},
      {{"My Film.sr", "My Filmsrt", "My  Film.srt"}, ""},
  };
  // The movie sits two folders below a per-process root, so the cleanup at the end can remove
  // everything at once.
  const fs::path dir = fs::temp_directory_path() / ("qv_autoload_" + std::to_string(::getpid())) / "Videos" /
                       "My Film (2019)";
  for (const auto& c : cases) {
    // Each case starts from an empty folder, so no file from an earlier case can be found.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : c.files) std::ofstream(dir / name) << "x";
    const std::string movie = (dir / "My Film.avi").string();
    // An empty found name means no subtitle, which FirstExistingSubtitle reports as an empty
    // string.
    const std::string expected = *c.found ? (dir / c.found).string() : "";
    EXPECT_EQ(FirstExistingSubtitle(movie), expected) << (c.files.empty() ? "" : c.files[0]);
  }
  // A folder named like a candidate is not a file, in any case.
  fs::remove_all(dir);
  fs::create_directories(dir / "My Film.idx");
  fs::create_directories(dir / "MY FILM.SUB");
  std::ofstream(dir / "my film.SRT") << "x";
  // The lower-case srt name is found once the folders named for .idx and .sub have been passed
  // over.
  EXPECT_EQ(FirstExistingSubtitle((dir / "My Film.avi").string()), (dir / "my film.SRT").string());
  fs::remove_all(dir.parent_path().parent_path());
}

// Filters 0 to 3 hold the caption lists. A name passes when its last extension, in any letter
// case, is in the list. So "f.mpg,.mpeg" passes because it ends in .mpeg, while "e.avi.txt" and a
// bare "avi" do not. Filter 3 accepts every name, and the unknown index 4 accepts none.
TEST(MovieFilters, CaptionsAndTheFilesEachShows) {
  EXPECT_EQ(MovieFilterCaption(0), "DivX Movie(*.avi)");
  EXPECT_EQ(MovieFilterCaption(1), "VCD Movie(*.mpg,*.mpeg)");
  EXPECT_EQ(MovieFilterCaption(2),
            "All Movie files(*.avi,*.mpg,*.mpeg,*.mkv,*.mp4,*.m4v,*.mov,*.webm,*.ogv,*.wmv,*.flv,*.ts,*.m2ts)");
  EXPECT_EQ(MovieFilterCaption(3), "All files (*)");
  const struct {
    const char* name;
    bool avi, vcd, movies;
  } cases[] = {
      {"a.avi", true, false, true},       {"A.AVI", true, false, true},       {"b.mpg", false, true, true},
      {"c.mpeg", false, true, true},      {"C.MPEG", false, true, true},      {"d.txt", false, false, false},
      {"avi", false, false, false},       {"e.avi.txt", false, false, false}, {"f.mpg,.mpeg", false, true, true},
      {"Some Film.mkv", false, false, true}, {"g.MP4", false, false, true},   {"h.m4v", false, false, true},
      {"i.mov", false, false, true},      {"j.webm", false, false, true},     {"k.ogv", false, false, true},
      {"l.wmv", false, false, true},      {"m.flv", false, false, true},      {"n.ts", false, false, true},
      {"o.m2ts", false, false, true},     {"p.mkv.part", false, false, false}, {"mkv", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MovieFilterAccepts(0, c.name), c.avi) << c.name;
    EXPECT_EQ(MovieFilterAccepts(1, c.name), c.vcd) << c.name;
    EXPECT_EQ(MovieFilterAccepts(2, c.name), c.movies) << c.name;
    EXPECT_TRUE(MovieFilterAccepts(3, c.name)) << c.name;
  }
  EXPECT_FALSE(MovieFilterAccepts(4, "a.avi"));
  EXPECT_EQ(kDefaultMovieFilter, 2);
}

// Play is on only for a loaded, stopped movie, and Pause, Stop and View only while a loaded
// movie's timer runs. With no movie all four are off whatever the timer does, and PlayFile is on
// in every row.
TEST(CommandStates, EnablingTable) {
  const struct {
    bool hasMovie, running;
    bool play, pause, stop, view;
  } cases[] = {
      {false, false, false, false, false, false},  // no movie
      {true, true, false, true, true, true},       // running (also paused)
      {true, false, true, false, false, false},    // stopped
      {false, true, false, false, false, false},   // no movie wins over the timer
  };
  for (const auto& c : cases) {
    const MovieCommandStates s = CommandStatesFor(c.hasMovie, c.running, 0, false);
    EXPECT_TRUE(s.PlayFile);
    EXPECT_EQ(s.Play, c.play) << c.hasMovie << c.running;
    EXPECT_EQ(s.Pause, c.pause) << c.hasMovie << c.running;
    EXPECT_EQ(s.Stop, c.stop) << c.hasMovie << c.running;
    EXPECT_EQ(s.View, c.view) << c.hasMovie << c.running;
  }
  // ContinuedPlayFile is off while a movie runs and on with no movie, for a third argument of 150
  // and of -1 alike.
  EXPECT_FALSE(CommandStatesFor(true, true, 0, false).ContinuedPlayFile);
  EXPECT_TRUE(CommandStatesFor(false, false, 150, false).ContinuedPlayFile);
  EXPECT_TRUE(CommandStatesFor(false, false, -1, false).ContinuedPlayFile);
  // ChangeSubtitleLanguage is off for a running movie with a false last argument, and on with no
  // movie and a true one.
  EXPECT_FALSE(CommandStatesFor(true, true, 150, false).ChangeSubtitleLanguage);
  EXPECT_TRUE(CommandStatesFor(false, false, 0, true).ChangeSubtitleLanguage);
}

}  // namespace
