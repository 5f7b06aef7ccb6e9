// The movie's sound decoded to 16 kHz mono by FFmpeg: generated movies with
// and without sound, a file that is no movie, and a caller that stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio_track.h"
#include "test_support.h"

namespace {

struct Collected {
  size_t samples = 0;
  int loud = 0;  // samples above a quarter of full scale
  double lastProgress = -1;
  bool progressFell = false;
  size_t stopAfter = 0;  // nonzero: stop once this many samples came
  int64_t firstLoud = -1;  // index of the first loud sample
};

int Collect(void* user, const int16_t* samples, size_t count, double progress) {
  auto& c = *static_cast<Collected*>(user);
  for (size_t i = 0; i < count; ++i) {
    const bool loud = samples[i] > 8192 || samples[i] < -8192;
    if (loud && c.firstLoud < 0) c.firstLoud = static_cast<int64_t>(c.samples + i);
    c.loud += loud;
  }
  c.samples += count;
  c.progressFell |= progress < c.lastProgress;
  c.lastProgress = progress;
  return c.stopAfter && c.samples >= c.stopAfter ? 1 : 0;
}

class AudioTrack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    // 6 s of a loud tone in stereo at 44.1 kHz under 25 fps pictures; the same pictures silent.
    const std::string make = "ffmpeg -loglevel error -y -f lavfi -i color=black:s=160x120:r=25:d=6 -f lavfi -i "
                             "sine=frequency=440:sample_rate=44100:duration=6 -filter:a 'volume=8,pan=stereo|c0=c0|c1=c0' "
                             "-c:v mpeg4 -c:a aac -shortest ";
    ASSERT_EQ(std::system((make + "'" + dir_->Path() + "/tone.mkv'").c_str()), 0);
    ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i color=black:s=160x120:r=25:d=3 -c:v mpeg4 '" +
                           dir_->Path() + "/silent.avi'").c_str()),
              0);
    dir_->Write("notes.mkv", "a list of films to see\n");
    // Silence, then a tone from 1 s of picture time. In Matroska the AAC
    // encoder's lead-in starts the sound 23 ms before the first picture; with
    // the sound delayed by half a second the picture starts first.
    const std::string onset = "ffmpeg -loglevel error -y -f lavfi -i color=black:s=160x120:r=25:d=3 ";
    const std::string tone = "-f lavfi -i \"aevalsrc='if(gte(t,T),0.5*sin(2*PI*440*t),0)':s=44100:d=3\" ";
    auto at = [&](const char* t) { return std::string(tone).replace(tone.find("T),"), 1, t); };
    ASSERT_EQ(std::system((onset + at("1") + "-c:v mpeg4 -c:a aac '" + dir_->Path() + "/lead.mkv'").c_str()), 0);
    ASSERT_EQ(std::system((onset + "-itsoffset 0.5 " + at("0.5") + "-c:v mpeg4 -c:a aac '" + dir_->Path() +
                           "/late.mkv'").c_str()),
              0);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static int Decode(const std::string& name, Collected& c, AudioTrackInfo& info, std::string& reason) {
    char error[256] = "unset";
    const int result = AudioTrackDecode((dir_->Path() + "/" + name).c_str(), Collect, &c, &info, error, sizeof error);
    reason = error;
    return result;
  }
  static inline TempDir* dir_ = nullptr;
};

TEST_F(AudioTrack, AMovieGivesSixteenThousandMonoSamplesASecond) {
  Collected c;
  AudioTrackInfo info{};
  std::string reason;
  ASSERT_EQ(Decode("tone.mkv", c, info, reason), AUDIO_TRACK_DONE);
  EXPECT_NEAR(static_cast<double>(c.samples), 6 * 16000, 0.05 * 16000);  // the encoder's priming and padding
  EXPECT_GT(c.loud, 16000 * 4) << "the tone is there, at its level";
  EXPECT_NEAR(info.DurationMs, 6000, 100);
  EXPECT_DOUBLE_EQ(info.FrameRate, 25);
  EXPECT_FALSE(c.progressFell);
  EXPECT_NEAR(c.lastProgress, 1.0, 0.05);
}

TEST_F(AudioTrack, NoSoundAndNoMovieAreToldApartWithAReason) {
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"silent.avi", AUDIO_TRACK_NO_SOUND},
      {"notes.mkv", AUDIO_TRACK_UNREADABLE},
      {"missing.mkv", AUDIO_TRACK_UNREADABLE},
  };
  for (const auto& k : cases) {
    Collected c;
    AudioTrackInfo info{};
    std::string reason;
    EXPECT_EQ(Decode(k.name, c, info, reason), k.result) << k.name;
    EXPECT_EQ(c.samples, 0u) << k.name;
    EXPECT_FALSE(reason.empty() || reason == "unset") << k.name;
  }
}

TEST_F(AudioTrack, SoundIsTimedFromTheFirstPicture) {
  for (const char* name : {"lead.mkv", "late.mkv"}) {
    Collected c;
    AudioTrackInfo info{};
    std::string reason;
    ASSERT_EQ(Decode(name, c, info, reason), AUDIO_TRACK_DONE) << name << ": " << reason;
    // The tone starts at 1 s of picture time: sample 16000, within 3 ms.
    EXPECT_NEAR(static_cast<double>(c.firstLoud), 16000, 48) << name;
  }
}

TEST_F(AudioTrack, ACallerThatAsksToStopGetsNoMore) {
  Collected c;
  c.stopAfter = 16000;
  AudioTrackInfo info{};
  std::string reason;
  EXPECT_EQ(Decode("tone.mkv", c, info, reason), AUDIO_TRACK_STOPPED);
  EXPECT_GE(c.samples, 16000u);
  EXPECT_LT(c.samples, 3 * 16000u) << "decoding ended soon after the request";
}

}  // namespace
