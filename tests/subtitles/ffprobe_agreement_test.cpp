// subdump against FFmpeg's subtitle demuxers: for files in every layout,
// with CR LF and LF line ends, with and without a UTF-8 mark and as UTF-16
// in both byte orders, the cues that subdump prints and the packets that
// ffprobe lists agree in number and in time, for every file both read.
//
// Times are compared in the reader's own unit: frames for MicroDVD (the
// demuxer's time base is one frame), milliseconds for the clock-timed
// layouts. A cue whose end the file leaves open (the last TMPlayer line, a
// last MicroDVD "{n}{}") has no packet duration to compare.
//
// The fractions of a second in the fixtures are those both read alike:
// three digits at odd milliseconds in SubRip and SubViewer, and the two
// digits of hundredths that SubStation Alpha and TMPlayer files carry.
// FFmpeg reads a shorter SubRip fraction, such as ",5", as milliseconds (5),
// where the engine reads it as a fraction of a second (500), and it reads
// three digits in SubStation Alpha or TMPlayer as hundredths. It also drops
// a SubRip block without text and takes no SubRip file that starts without
// an index, which the engine reads; those shapes are tested on their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

struct Timing {
  int64_t start;
  int64_t end;  // -1: left open by the file
};

struct Layout {
  std::string name;
  std::string extension;
  std::string crlf;  // the file with CR LF line ends, plain ASCII
};

const Layout kLayouts[] = {
    {"MicroDVD", ".sub",
     "{10}{50}Hello|World\r\n{60}{}Open end\r\n{100}{130}C\r\n\r\n{2000}{2500}Two thousand\r\n{90000}{90024}Last\r\n"},
    {"SubRip", ".srt",
     "1\r\n00:00:01,234 --> 00:00:02,901\r\nA\r\nsecond line\r\n\r\n2\r\n00:00:03.041 --> 00:00:04.999\r\nB\r\n2001\r\n"
     "odyssey\r\n\r\n00:00:05,001 --> 00:00:06,003 X1:10 X2:20 Y1:5 Y2:9\r\nC\r\n\r\n"
     "4\r\n00:01:59,999 --> 00:02:00,001\r\nD\r\n\r\n5\r\n01:02:03,047 --> 01:02:07,961\r\nE\r\n"},
    {"SubStation Alpha", ".ssa",
     "[Script Info]\r\nTitle: t\r\nScriptType: v4.00\r\n\r\n[V4 Styles]\r\nFormat: Name, Fontname, Fontsize\r\n"
     "Style: Default,Arial,20\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, "
     "Effect, Text\r\nDialogue: Marked=0,0:00:01.53,0:00:02.97,Default,,0000,0000,0000,,A\\NB\r\n"
     "Comment: Marked=0,0:00:02.00,0:00:03.00,Default,,0000,0000,0000,,a note\r\n; a script note\r\n"
     "Dialogue: Marked=0,0:00:03.01,0:00:04.00,Default,,0000,0000,0000,,C, with a comma\r\n\r\n"
     "Dialogue: Marked=0,1:02:03.99,1:02:09.01,Default,,0000,0000,0000,,D\r\n\r\n[Fonts]\r\n"},
    {"SubViewer", ".sub",
     "[INFORMATION]\r\n[TITLE]t\r\n[AUTHOR]a\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n\r\n00:00:01.53,00:00:02.97\r\n"
     "A[br]B\r\n\r\n00:00:03.001,00:00:04.999\r\nC\r\n\r\n01:02:03.99,01:02:09.01\r\nD\r\n"},
    {"TMPlayer", ".txt", "00:00:01.25:A|B\r\n00:00:03.50:C\r\n00:01:07.07:D\r\n01:00:00:E\r\n"},
};

std::string WithLf(std::string text) {
  for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.erase(p, 1);
  return text;
}

std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

struct Variant {
  std::string name;
  std::string bytes;
};

std::vector<Variant> VariantsOf(const std::string& crlf) {
  const std::string lf = WithLf(crlf);
  return {
      {"CR LF", crlf},
      {"LF", lf},
      {"mark, CR LF", "\xEF\xBB\xBF" + crlf},
      {"mark, LF", "\xEF\xBB\xBF" + lf},
      {"UTF-16 LE, CR LF", Utf16(crlf, false)},
      {"UTF-16 LE, LF", Utf16(lf, false)},
      {"UTF-16 BE, CR LF", Utf16(crlf, true)},
      {"UTF-16 BE, LF", Utf16(lf, true)},
  };
}

// The cues subdump prints, or nothing when it printed a message or an error.
bool EngineCues(const std::string& file, bool& timeBased, std::vector<Timing>& cues) {
  const ProcessResult run = RunProgram(SUBDUMP_PATH, {file});
  if (run.exitCode != 0) return false;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "message" || word == "error") return false;
    if (word == "timebased") words >> timeBased;
    if (word == "cue") {
      Timing t{};
      words >> t.start >> t.end;
      cues.push_back(t);
    }
  }
  return !cues.empty();
}

// The packets ffprobe lists, in the unit of the engine's reader; nothing
// when FFmpeg does not take the file.
bool FfprobeCues(const std::string& file, bool timeBased, std::vector<Timing>& cues) {
  const ProcessResult run = RunProgram(
      FFPROBE_PATH, {"-v", "error", "-show_entries", "stream=time_base:packet=pts,duration", "-of", "compact", file});
  if (run.exitCode != 0) return false;
  std::vector<std::pair<int64_t, int64_t>> packets;
  int64_t num = 0;
  int64_t den = 0;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    long long a = 0;
    long long b = 0;
    if (std::sscanf(line.c_str(), "packet|pts=%lld|duration=%lld", &a, &b) == 2) packets.emplace_back(a, b);
    if (std::sscanf(line.c_str(), "stream|time_base=%lld/%lld", &a, &b) == 2) {
      num = a;
      den = b;
    }
  }
  if (packets.empty() || num <= 0 || den <= 0) return false;
  // Milliseconds from the demuxers' time bases of 1/100 and 1/1000 s are exact.
  auto inUnit = [&](int64_t ticks) { return timeBased ? ticks * 1000 * num / den : ticks; };
  for (const auto& [pts, duration] : packets) cues.push_back({inUnit(pts), duration < 0 ? -1 : inUnit(pts + duration)});
  return true;
}

TEST(FfprobeAgreement, CueCountAndTimesAgreeForEveryFileBothRead) {
  TempDir dir;
  const std::string folder = dir.Path() + "/My Subs";
  std::filesystem::create_directories(folder);
  int compared = 0;
  for (const Layout& layout : kLayouts) {
    int comparedInLayout = 0;
    for (const Variant& variant : VariantsOf(layout.crlf)) {
      const std::string label = layout.name + ", " + variant.name;
      const std::string file = folder + "/Film " + std::to_string(compared + 1000) + layout.extension;
      std::ofstream(file, std::ios::binary) << variant.bytes;
      bool timeBased = false;
      std::vector<Timing> engine;
      // Every variant is a file users meet: the engine reads each one.
      ASSERT_TRUE(EngineCues(file, timeBased, engine)) << label;
      EXPECT_EQ(timeBased, layout.name != "MicroDVD") << label;
      std::vector<Timing> peer;
      if (!FfprobeCues(file, timeBased, peer)) continue;  // FFmpeg does not take it
      ++compared;
      ++comparedInLayout;
      ASSERT_EQ(engine.size(), peer.size()) << label;
      for (size_t i = 0; i < engine.size(); ++i) {
        EXPECT_EQ(engine[i].start, peer[i].start) << label << ", cue " << i;
        if (peer[i].end >= 0) {
          EXPECT_EQ(engine[i].end, peer[i].end) << label << ", cue " << i;
        }
      }
    }
    // FFmpeg takes at least the UTF-8 files of every layout with either
    // line end, so no layout passes by comparing nothing.
    EXPECT_GE(comparedInLayout, 2) << layout.name;
  }
  std::printf("compared %d files\n", compared);
}

}  // namespace
