// A movie with speech for the tests of automatic synchronisation: lines
// spoken by espeak-ng at given times over silence, with a black picture,
// made by the ffmpeg command line.
#pragma once

#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace speech_movie {

struct Line {
  int32_t StartMs;
  std::string Text;
};

// The lines the tests speak: 16 of them over 80 s, the pauses uneven so
// that only one offset fits.
inline std::vector<Line> SpokenLines() {
  const char* texts[] = {"Where were you last night", "I told you not to open that door",
                         "We have to leave before sunrise", "Nobody remembers her name",
                         "The train was late again", "Can you hear the river",
                         "He left the keys on the table", "Do not trust anyone",
                         "Every winter the road closes", "I never wanted this",
                         "Bring the lantern", "The letter arrived too late",
                         "She plays the piano on Sundays", "What did the doctor say",
                         "We lost the map near the bridge", "Tell them the meeting starts at nine"};
  const int32_t starts[] = {2000, 6100, 9300, 14800, 18200, 23900, 27100, 31500,
                            37200, 40400, 45900, 49000, 55300, 59800, 64200, 70600};
  std::vector<Line> lines;
  for (int i = 0; i < 16; ++i) lines.push_back({starts[i], texts[i]});
  return lines;
}

// Writes movie (any extension ffmpeg knows) of seconds length; true when
// both tools succeeded. withSound false makes the same picture silent.
inline bool Make(const std::string& folder, const std::string& movie, int seconds, bool withSound = true) {
  const std::vector<Line> lines = SpokenLines();
  std::string inputs, filter, mix;
  for (size_t i = 0; withSound && i < lines.size(); ++i) {
    const std::string wav = folder + "/line" + std::to_string(i) + ".wav";
    const std::string speak = "espeak-ng -w '" + wav + "' '" + lines[i].Text + "'";
    if (std::system(speak.c_str()) != 0) return false;
    inputs += " -i '" + wav + "'";
    filter += "[" + std::to_string(i + 1) + ":a]adelay=" + std::to_string(lines[i].StartMs) + ":all=1[a" +
              std::to_string(i) + "];";
    mix += "[a" + std::to_string(i) + "]";
  }
  const std::string length = std::to_string(seconds);
  std::string make = "ffmpeg -loglevel error -y -f lavfi -i color=black:s=320x240:r=25:d=" + length + inputs;
  if (withSound) {
    make += " -filter_complex '" + filter + mix + "amix=inputs=" + std::to_string(lines.size()) +
            ":normalize=0:duration=longest,apad=whole_dur=" + length + "[out]' -map 0:v -map '[out]' -c:a aac";
  }
  make += " -c:v mpeg4 -q:v 5 -t " + length + " '" + movie + "'";
  return std::system(make.c_str()) == 0;
}

// A SubRip file of the lines, each shown until 0.5 s after its speech would
// end (taken as 1.6 s long), written for a movie at subtitleRate played at
// movieRate and running lateMs late.
inline std::string SubRip(double movieRate, double subtitleRate, int32_t lateMs) {
  auto clock = [&](double movieMs) {
    const long long v = std::llround(movieMs * movieRate / subtitleRate + lateMs);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", v / 3600000, v / 60000 % 60, v / 1000 % 60, v % 1000);
    return std::string(text);
  };
  std::string srt;
  int n = 0;
  for (const Line& l : SpokenLines())
    srt += std::to_string(++n) + "\r\n" + clock(l.StartMs) + " --> " + clock(l.StartMs + 2100) + "\r\n" + l.Text + "\r\n\r\n";
  return srt;
}

// The same lines as the pictures of a bitmap set: start and end (ms, the end
// not included) of each, timed as SubRip() times its cues.
inline std::vector<int32_t> PictureTimes(double movieRate, double subtitleRate, int32_t lateMs) {
  std::vector<int32_t> times;
  for (const Line& l : SpokenLines())
    for (int32_t at : {l.StartMs, l.StartMs + 2100})
      times.push_back(static_cast<int32_t>(std::llround(at * movieRate / subtitleRate + lateMs)));
  return times;
}

}  // namespace speech_movie
