// The cue track: which cues stand for speech, in milliseconds of the
// subtitle's clock.
#include <gtest/gtest.h>

#include <limits>

#include "cue_list.h"
#include "cue_track.h"

// In these cases a cue stands for speech when text remains outside brackets, parentheses and
// markup and that text holds a letter or digit: "{\an8}42" and an accented word count, while "-
// ..." and empty text do not.
TEST(CueTrack, CaptionsMusicAndMarkupAloneAreNotSpeech) {
  const struct {
    const char* text;
    bool speech;
  } cases[] = {
      {"Hello", true},
      {"<i>Where were you?</i>", true},
      {"{\\an8}42", true},
      {"[music]", false},
      {"(door slams)", false},
      {"<i>[MUSIC PLAYING]</i>", false},
      {"\xE2\x99\xAA \xE2\x99\xAA", false},
      {"\xE2\x99\xAA la la \xE2\x99\xAA", true},
      {"[laughs] Very funny.", true},
      {"- ...", false},
      {"", false},
      {"\xC3\x89t\xC3\xA9", true},
  };
  for (const auto& c : cases) EXPECT_EQ(StandsForSpeech(c.text), c.speech) << c.text;
}

TEST(CueTrack, ClockTimedCuesInOrderOfStartsWithoutCaptionsOrEndlessCues) {
  CueList cues;
  cues.Append({5000, 6000, "Later"});
  cues.Append({1000, 2500, "First"});
  cues.Append({3000, 4000, "[music]"});
  cues.Append({7000, std::numeric_limits<int32_t>::max(), "Never ends"});
  cues.Append({9000, 8000, "Ends before it starts"});
  // Here true means clock times and 25 is the movie rate. The spans come out sorted by start,
  // without the caption, the cue ending at the int32 top, or the one ending before it starts.
  const std::vector<CueSpan> spans = SpeechCueSpans(cues, true, 25);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].StartMs, 1000);
  EXPECT_EQ(spans[0].EndMs, 2500);
  EXPECT_EQ(spans[1].StartMs, 5000);
}

TEST(CueTrack, FrameNumberedCuesInMillisecondsAtTheMovieRate) {
  CueList cues;
  cues.Append({250, 299, "Frames"});  // frames 250 to 299 at 25 fps: 10 s up to 12 s
  const std::vector<CueSpan> spans = SpeechCueSpans(cues, false, 25);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].StartMs, 10000);
  // The last frame lasts up to the next one: (299 + 1) x 1000 / 25 - 1 = 11999.
  EXPECT_EQ(spans[0].EndMs, 11999);
  EXPECT_TRUE(SpeechCueSpans(cues, false, 0).empty());  // no movie rate: nothing to place
}
