// The WebVTT reader: detection by the header line, blocks and their timing
// lines read as browsers read them, times in milliseconds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "layout.h"
#include "loader.h"
#include "test_support.h"

namespace {

const std::string kUnknown =
    "message Error|Unknown subtitle file format, Please contact to " + std::string(SupportEmail) + " !!!\n";

std::string WithLf(std::string text) {
  for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.erase(p, 1);
  return text;
}

TEST(WebVtt, HeaderLineChoosesTheLayout) {
  const struct {
    std::string line;
    SubtitleLayout layout;
  } cases[] = {
      {"WEBVTT", SubtitleLayout::WebVtt},
      {"WEBVTT - Some title", SubtitleLayout::WebVtt},
      {"WEBVTT\tx", SubtitleLayout::WebVtt},
      {"WEBVTTX", SubtitleLayout::Unknown},
      {"WEBVTT:", SubtitleLayout::Unknown},
      {"webvtt", SubtitleLayout::Unknown},
      {"WEB VTT", SubtitleLayout::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutOfFirstLine(c.line), c.layout) << c.line;
}

// A file with CR LF line ends, read the same with LF ends, a UTF-8 mark or
// as UTF-16 in either byte order.
TEST(WebVtt, HeaderVariantsLineEndsAndMarks) {
  const std::string cues = "00:01.000 --> 00:04.000\r\nHello\r\nWorld\r\n\r\n00:05.000 --> 00:06.500\r\nB\r\n";
  const std::string dump = "timebased 1\ncue 1000 4000 Hello\\r\\nWorld\ncue 5000 6500 B\n";
  const std::string headers[] = {
      "WEBVTT\r\n\r\n",
      "WEBVTT - Some title\r\n\r\n",
      "WEBVTT\tx\r\n\r\n",
      "\r\n  \r\n  WEBVTT  \r\n\r\n",
      // Header metadata, also what streaming sites put there.
      "WEBVTT\r\nKind: captions\r\nLanguage: en\r\nX-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000\r\n\r\n\r\n",
      // A timing line right after the header starts the first cue.
      "WEBVTT\r\n",
  };
  for (const std::string& header : headers) {
    const std::string crlf = header + cues;
    const std::string lf = WithLf(crlf);
    std::u16string wide(crlf.begin(), crlf.end());
    for (const std::string& content : {crlf, lf, "\xEF\xBB\xBF" + crlf, "\xEF\xBB\xBF" + lf,
                                       Utf16LeWithMark(wide), Utf16BeWithMark(wide)}) {
      EXPECT_EQ(LoadAndDump(content, "film.vtt"), dump) << EscapeForDump(content);
    }
  }
}

TEST(WebVtt, ReadsCueBlocks) {
  const LoadCase cases[] = {
      // Identifiers: any line before the timing line, not kept.
      {"WEBVTT\n\nintro\n00:01.000 --> 00:02.000\nA\n\n2\n00:03.000 --> 00:04.000\nB\n\n- a cue -\n"
       "00:05.000 --> 00:06.000\nC\n",
       "timebased 1\ncue 1000 2000 A\ncue 3000 4000 B\ncue 5000 6000 C\n"},
      // mm:ss.ttt and h:mm:ss.ttt, hours of any width.
      {"WEBVTT\n\n01:02:03.456 --> 01:02:04.000\nA\n\n1:00:00.000 --> 100:00:00.000\nB\n",
       "timebased 1\ncue 3723456 3724000 A\ncue 3600000 360000000 B\n"},
      // The fraction to the millisecond.
      {"WEBVTT\n\n00:01.5 --> 00:02.05\nA\n\n00:03.1239 --> 00:04.999999\nB\n",
       "timebased 1\ncue 1500 2050 A\ncue 3123 4999 B\n"},
      // Cue settings after the end are ignored; blanks around the arrow optional.
      {"WEBVTT\n\n00:01.000 --> 00:02.000 align:start position:10% line:0 size:50%\nA\n\n"
       "00:03.000-->00:04.000\nB\n\n  00:05.000 \t-->\t 00:06.000  \nC\n",
       "timebased 1\ncue 1000 2000 A\ncue 3000 4000 B\ncue 5000 6000 C\n"},
      // Comment, style and region blocks are not cues.
      {"WEBVTT\n\nNOTE a comment\nover two lines\n\nSTYLE\n::cue { color: yellow }\n\nREGION\nid:fred width:40%\n\n"
       "NOTE\n\n00:01.000 --> 00:02.000\nA\n\nNOTE after the cue\n",
       "timebased 1\ncue 1000 2000 A\n"},
      // Text lines trimmed, joined by CR LF, markup and references kept as read.
      {"WEBVTT\n\n00:01.000 --> 00:02.000\n  <v Roger>Hi &amp; bye</v>  \n<i>two</i>\nthree\n",
       "timebased 1\ncue 1000 2000 <v Roger>Hi &amp; bye</v>\\r\\n<i>two</i>\\r\\nthree\n"},
      // A cue without text is kept; a line of blanks is blank.
      {"WEBVTT\n\n00:01.000 --> 00:02.000\n\n00:03.000 --> 00:04.000\nB\n \t \nstray\n\n00:05.000 --> 00:06.000",
       "timebased 1\ncue 1000 2000 \ncue 3000 4000 B\ncue 5000 6000 \n"},
      // A line holding "-->" ends the text and starts the next cue.
      {"WEBVTT\n\n00:01.000 --> 00:02.000\nA\n00:03.000 --> 00:04.000\nB\nid\n00:05.000 --> 00:06.000\nC\n",
       "timebased 1\ncue 1000 2000 A\ncue 3000 4000 B\\r\\nid\ncue 5000 6000 C\n"},
      // An end before the start is kept as written; cues stay in file order.
      {"WEBVTT\n\n00:09.000 --> 00:08.000\nA\n\n00:01.000 --> 00:02.000\nB\n",
       "timebased 1\ncue 9000 8000 A\ncue 1000 2000 B\n"},
      // Only the header, or an identifier at the end.
      {"WEBVTT\n", "timebased 1\n"},
      {"WEBVTT\n\nlonely id", "timebased 1\n"},
      // Times beyond the 32-bit range of milliseconds are held at its top.
      {"WEBVTT\n\n596:31:23.647 --> 596:31:23.648\nA\n\n99999999999999999999999:00:00.000 --> 00:01.000\nB\n",
       "timebased 1\ncue 2147483647 2147483647 A\ncue 2147483647 1000 B\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));
}

// A block whose timing line is not well formed is skipped, as browsers skip
// it, up to a blank line or the next line holding "-->"; the cues around it
// load and no message is shown.
TEST(WebVtt, MalformedTimingSkipsTheBlock) {
  const std::string before = "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\n";
  const std::string after = "\n\n00:08.000 --> 00:09.000\nZ\n";
  const std::string dump = "timebased 1\ncue 1000 2000 A\ncue 8000 9000 Z\n";
  const std::string blocks[] = {
      "00:03,000 --> 00:04,000\nB",       // SubRip's comma
      "00:03 --> 00:04\nB",               // no fraction
      "00:3.000 --> 00:04.000\nB",        // one-digit seconds
      "00:60.000 --> 01:00.000\nB",       // seconds above 59
      "75:00.000 --> 76:00.000\nB",       // a first part above 59 is hours, and the seconds are missing
      "00:03.000 -> 00:04.000\nB",        // no arrow: not a timing line, two lines of a non-cue block
      "00:03.000 --> \nB",                // no end
      "--> 00:04.000\nB",                 // no start
      "id\n00:03.000 --> 00:0x.000\nB\nC", // bad after an identifier
      "a\nb\nc",                          // no timing line at all
      "-00:03.000 --> 00:04.000\nB",
  };
  for (const std::string& block : blocks) {
    const std::string content = before + block + after;
    EXPECT_EQ(LoadAndDump(content, "film.vtt"), dump) << EscapeForDump(content);
  }
  // The skipping stops at the next line holding "-->".
  EXPECT_EQ(LoadAndDump(before + "00:03 --> 00:04\nB\n00:05.000 --> 00:06.000\nC" + after),
            "timebased 1\ncue 1000 2000 A\ncue 5000 6000 C\ncue 8000 9000 Z\n");
  EXPECT_EQ(LoadAndDump(before + "a\nb\n00:05.000 --> 00:06.000\nC" + after),
            "timebased 1\ncue 1000 2000 A\ncue 5000 6000 C\ncue 8000 9000 Z\n");
}

TEST(WebVtt, NoHeaderLineNoWebVtt) {
  const LoadCase cases[] = {
      {"WEBVTTX\n\n00:01.000 --> 00:02.000\nA\n", kUnknown + "timebased 0\n"},
      {"webvtt\n\n00:01.000 --> 00:02.000\nA\n", kUnknown + "timebased 0\n"},
      {"Kind: captions\nWEBVTT\n\n00:01.000 --> 00:02.000\nA\n", kUnknown + "timebased 0\n"},
  };
  ExpectLoads(std::begin(cases), std::end(cases));
}

// What FFmpeg's WebVTT demuxer lists for a file, in milliseconds (its time
// base), in the order of their starts (the files below keep that order).
struct Packet {
  long long start;
  long long end;
};

std::vector<Packet> FfprobePackets(const std::string& file) {
  const ProcessResult run = RunProgram(
      FFPROBE_PATH, {"-v", "error", "-show_entries", "stream=time_base:packet=pts,duration", "-of", "compact", file});
  std::vector<Packet> packets;
  if (run.exitCode != 0) return packets;
  size_t at = 0;
  bool millis = false;
  while (at < run.out.size()) {
    size_t end = run.out.find('\n', at);
    if (end == std::string::npos) end = run.out.size();
    const std::string line = run.out.substr(at, end - at);
    long long a = 0;
    long long b = 0;
    if (std::sscanf(line.c_str(), "packet|pts=%lld|duration=%lld", &a, &b) == 2) packets.push_back({a, a + b});
    if (line == "stream|time_base=1/1000") millis = true;
    at = end + 1;
  }
  if (!millis) packets.clear();
  return packets;
}

TEST(WebVtt, AgreesWithFfprobe) {
  const std::string files[] = {
      "WEBVTT - title\nKind: captions\n\n1\n00:00:01.500 --> 00:00:02.900\nA\nsecond line\n\n"
      "00:03.000 --> 00:04.000 align:start line:0\nB\n\n",
      "WEBVTT\r\n\r\nNOTE a comment\r\n\r\nintro\r\n01:59.999 --> 02:00.001\r\nC\r\n\r\n"
      "01:02:03.040 --> 01:02:07.960\r\n<v Roger>D &amp; E</v>\r\n",
      "\xEF\xBB\xBFWEBVTT\n\n00:00.000 --> 00:00.001\nShort\n\n123:00:00.001 --> 123:00:01.000\nLong\n",
  };
  TempDir dir;
  int n = 0;
  for (const std::string& content : files) {
    const std::string path = dir.Write("film " + std::to_string(++n) + ".vtt", content);
    SubtitleState state;
    RecordingHost host;
    LoadSubtitle(state, host, path);
    const std::vector<Packet> packets = FfprobePackets(path);
    ASSERT_FALSE(packets.empty()) << EscapeForDump(content);
    ASSERT_EQ(state.Cues.size(), packets.size()) << EscapeForDump(content);
    for (size_t i = 0; i < packets.size(); ++i) {
      EXPECT_EQ(state.Cues.StartTime(i), packets[i].start) << EscapeForDump(content) << ", cue " << i;
      EXPECT_EQ(state.Cues.EndTime(i), packets[i].end) << EscapeForDump(content) << ", cue " << i;
    }
  }
}

}  // namespace
