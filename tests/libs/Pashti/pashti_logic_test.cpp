// The library's Qt-free and FFmpeg-free pieces: control-sequence timing,
// the time line, idx header settings, cropping, names; and the generator's
// run-length codes checked against the format's description.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bgra_picture.h"
#include "idx_header.h"
#include "picture_timeline.h"
#include "spu_encoder.h"
#include "spu_control.h"
#include "spu_decoder.h"
#include "spu_timing.h"
#include "idx_index.h"
#include "mpeg_ps_writer.h"
#include "sub_packets.h"
#include "vobsub_demux.h"
#include "vobsub_set.h"
#include "vobsub_writer.h"

using namespace pashti;
namespace fs = std::filesystem;
using qv::media::VobSubPicture;

namespace {

TEST(SpuRunLengthCodes, FollowTheFourCodeLengths) {
  struct Case {
    std::vector<uint8_t> line;
    std::vector<uint8_t> codes;
  };
  const auto run = [](int n, uint8_t c) { return std::vector<uint8_t>(static_cast<size_t>(n), c); };
  const Case cases[] = {
      {run(3, 1), {0xD0}},                   // 4 bits: 11 01, padded to the byte
      {run(1, 2), {0x60}},                   // 01 10
      {run(4, 3), {0x13}},                   // 8 bits: 0001 0011
      {run(15, 0), {0x3C}},                  // 0011 1100
      {{1, 2}, {0x56}},                      // two 4-bit runs
      {run(16, 2), {0x00, 0x02}},            // run to the end of the line
      {run(5, 1), {0x15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qv::media::EncodeRleLine(c.line.data(), static_cast<int>(c.line.size())), c.codes);
  }
  // 12- and 16-bit codes inside a line (not reaching its end)
  std::vector<uint8_t> mid = run(20, 1);
  mid.push_back(0);
  // 20 x colour 1 (12 bits 0x051), then 1 x colour 0 (4 bits 0x4)
  EXPECT_EQ(qv::media::EncodeRleLine(mid.data(), 21), (std::vector<uint8_t>{0x05, 0x14}));
  std::vector<uint8_t> longRun = run(300, 3);
  longRun.push_back(0);
  // 255 (0x3FF) then 45 (12 bits 0x0B7) then 1 x colour 0
  EXPECT_EQ(qv::media::EncodeRleLine(longRun.data(), 301), (std::vector<uint8_t>{0x03, 0xFF, 0x0B, 0x74}));
}

VobSubPicture TinyPicture() {
  VobSubPicture p;
  p.width = 2;
  p.height = 2;
  p.indices = {1, 2, 3, 1};
  return p;
}

TEST(SpuTiming, ReadsStartStopAndForced) {
  struct Case {
    uint16_t start;
    std::optional<uint16_t> stop;
    bool forced;
    int64_t startMs;
    std::optional<int64_t> stopMs;
  };
  const Case cases[] = {
      {0, 90, false, 0, 1024},
      {9, 264, false, 102, 3003},
      {45, std::nullopt, false, 512, std::nullopt},
      {0, 65535, true, 0, 745642},
      {100, 50, false, 1137, 568},  // stop before start: an empty interval later
  };
  for (const Case& c : cases) {
    VobSubPicture p = TinyPicture();
    p.startDate = c.start;
    p.stopDate = c.stop;
    p.forced = c.forced;
    const auto spu = qv::media::EncodeSpu(p);
    const auto t = ReadSpuTiming(spu.data(), spu.size());
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->startMs, c.startMs);
    EXPECT_EQ(t->stopMs, c.stopMs);
    EXPECT_EQ(t->forced, c.forced);
  }
}

TEST(SpuTiming, RejectsUnitsWithoutAControlSequence) {
  const auto good = qv::media::EncodeSpu(TinyPicture());
  EXPECT_FALSE(ReadSpuTiming(nullptr, 0));
  EXPECT_FALSE(ReadSpuTiming(good.data(), 9));
  // the table offset points past the end, or to 0
  std::vector<uint8_t> bad = good;
  bad[2] = 0xFF;
  bad[3] = 0xFF;
  EXPECT_FALSE(ReadSpuTiming(bad.data(), bad.size()));
  bad[2] = bad[3] = 0;
  EXPECT_FALSE(ReadSpuTiming(bad.data(), bad.size()));
  // a unit cut inside its control sequence still has the part before the cut
  VobSubPicture p = TinyPicture();
  p.stopDate = 90;
  const auto withStop = qv::media::EncodeSpu(p);
  const auto cut = ReadSpuTiming(withStop.data(), withStop.size() - 3);
  ASSERT_TRUE(cut.has_value());
  EXPECT_FALSE(cut->stopMs.has_value());
}

TEST(SpuTiming, ALoopingSequenceLinkEnds) {
  VobSubPicture p = TinyPicture();
  p.stopDate = 90;
  auto spu = qv::media::EncodeSpu(p);
  // make the last sequence link back to the first
  const size_t first = (spu[2] << 8) | spu[3];
  const size_t last = spu.size() - 6;
  spu[last + 2] = static_cast<uint8_t>(first >> 8);
  spu[last + 3] = static_cast<uint8_t>(first);
  const auto t = ReadSpuTiming(spu.data(), spu.size());
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->stopMs, 1024);
}

TimedPicture Timed(int64_t ts, int64_t start, std::optional<int64_t> stop, size_t source, bool forced = false) {
  TimedPicture t;
  t.timestampMs = ts;
  t.timing.startMs = start;
  t.timing.stopMs = stop;
  t.timing.forced = forced;
  t.source = source;
  return t;
}

TEST(PictureTimeline, LaterPicturesReplaceEarlierOnes) {
  const PictureTimeline line({
      Timed(1000, 0, 2000, 0),               // [1000, 3000)
      Timed(2500, 0, 1000, 1),               // [2500, 3500): cuts the first at 2500
      Timed(5000, 100, std::nullopt, 2),     // [5100, 8000): open, up to the next
      Timed(8000, 0, 500, 3),                // [8000, 8500)
      Timed(9000, 0, std::nullopt, 4),       // [9000, 14000): last, open
      Timed(20000, 500, 100, 5),             // stop before start: never due
      Timed(4000, 0, 100, 6),                // out of order in the idx: [4000, 4100)
  }, false);
  struct Case {
    int64_t ms;
    std::optional<size_t> source;
  };
  const Case cases[] = {{999, {}},   {1000, 0},   {2499, 0},   {2500, 1},   {3499, 1},   {3500, {}},
                        {4000, 6},   {4100, {}},  {5099, {}},  {5100, 2},   {7999, 2},   {8000, 3},
                        {8500, {}},  {9000, 4},   {13999, 4},  {14000, {}}, {20300, {}}, {-1, {}}};
  for (const Case& c : cases) {
    const auto at = line.Find(c.ms);
    ASSERT_EQ(at.has_value(), c.source.has_value()) << c.ms;
    if (at) {
      EXPECT_EQ(line.Intervals()[*at].source, *c.source) << c.ms;
    }
  }
}

TEST(PictureTimeline, EqualStartsKeepTheLaterEntryAndForcedFilters) {
  const PictureTimeline same({Timed(1000, 0, 900, 0), Timed(1000, 0, 900, 1)}, false);
  ASSERT_EQ(same.Size(), 1u);
  EXPECT_EQ(same.Intervals()[0].source, 1u);

  const std::vector<TimedPicture> mixed = {Timed(0, 0, 1000, 0), Timed(2000, 0, 1000, 1, true)};
  EXPECT_EQ(PictureTimeline(mixed, false).Size(), 2u);
  const PictureTimeline forced(mixed, true);
  ASSERT_EQ(forced.Size(), 1u);
  EXPECT_EQ(forced.Intervals()[0].source, 1u);
  EXPECT_FALSE(PictureTimeline().Find(0));
}

TEST(IdxHeader, ForcedSubsSetting) {
  EXPECT_TRUE(ForcedSubsOnly("size: 720x576\nforced subs: ON\npalette: 000000\n"));
  EXPECT_TRUE(ForcedSubsOnly("Forced Subs:  on  \r\n"));
  EXPECT_FALSE(ForcedSubsOnly("forced subs: OFF\n"));
  EXPECT_FALSE(ForcedSubsOnly("size: 720x576\n"));
  EXPECT_FALSE(ForcedSubsOnly(""));
  EXPECT_FALSE(ForcedSubsOnly("forced subs: ONE\n"));
  // Around the value only white space is passed over (vertical tab and form
  // feed too, as the C library's isspace does), never another control
  // character or a byte above 127; only A-Z fold.
  EXPECT_TRUE(ForcedSubsOnly("forced subs:\v\fON\f\v\n"));
  EXPECT_FALSE(ForcedSubsOnly("forced subs: ON\x01\n"));
  EXPECT_FALSE(ForcedSubsOnly("forced subs:\x1b" "ON\n"));
  EXPECT_FALSE(ForcedSubsOnly("forced subs: ON\xa0\n"));
  EXPECT_FALSE(ForcedSubsOnly("forced subs: \xC2\xA0ON\n"));
  EXPECT_FALSE(ForcedSubsOnly("forced subs: \xD6N\n"));
}

TEST(IdxHeader, SetSizeIsTakenOnlyWhenSane) {
  const struct {
    const char* header;
    std::optional<std::pair<int, int>> size;
  } cases[] = {
      {"size: 720x576\npalette: 000000\n", std::make_pair(720, 576)},
      {"SIZE:  1920 X 1080 \r\n", std::make_pair(1920, 1080)},
      {"size: 4096x1\n", std::make_pair(4096, 1)},
      {"size: 0x0\n", std::nullopt},
      {"size: -720x-480\n", std::nullopt},
      {"size: 99999x99999\n", std::nullopt},
      {"size: 4097x576\n", std::nullopt},
      {"size: 720\n", std::nullopt},
      {"size: 720x576x3\n", std::nullopt},
      {"palette: 000000\n", std::nullopt},
      // White space around the value and the sides, vertical tab and form
      // feed included; no other control character, no byte above 127.
      {"size:\v720\f x\v576\f\n", std::make_pair(720, 576)},
      {"size: 720x576\x01\n", std::nullopt},
      {"size: \x1b" "720x576\n", std::nullopt},
      {"size: 720\xa0x576\n", std::nullopt},
      {"size: 720x576\x85\n", std::nullopt},
      {"s\xC9ze: 720x576\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto size = SetSize(c.header);
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.header;
    if (size) {
      EXPECT_EQ(std::make_pair(size->width, size->height), *c.size) << c.header;
    }
  }
  EXPECT_EQ(HeaderForDecoder("size: 0x0\npalette: 000000, ffffff\nSize: -1x-1\nalpha: 100%\n"),
            "palette: 000000, ffffff\nalpha: 100%\n");
}

// Index bytes of a picture and the palette they select from: 0 transparent,
// 1 half opaque, 2 opaque, 3 opaque with opacity 0 (transparent too).
constexpr uint32_t kPalette[4] = {0x00102030, 0x80102030, 0xFFABCDEF, 0x00FFFFFF};

// The part shown and its pixels.
struct Painted {
  PictureBox box;
  std::vector<uint8_t> pixels;
};

Painted Paint(const std::vector<uint8_t>& indices, int stride, int w, int h, int maxW = 4096, int maxH = 4096,
              int paletteSize = 4) {
  const IndexedPicture picture{indices.data(), stride, w, h, kPalette, paletteSize, 10, 20};
  Painted out;
  out.box = VisibleBox(picture, maxW, maxH);
  out.pixels.resize(static_cast<size_t>(std::max(0, out.box.width * out.box.height)) * 4);
  if (!out.box.Empty()) PaintBox(picture, out.box, out.pixels.data());
  return out;
}

// One letter a pixel for reading the cases: . transparent, h half, o opaque.
std::string Letters(const Painted& p) {
  std::string out;
  for (int y = 0; y < p.box.height; ++y) {
    for (int x = 0; x < p.box.width; ++x) {
      const uint8_t a = p.pixels[(static_cast<size_t>(y) * p.box.width + x) * 4 + 3];
      out += a == 0 ? '.' : a == 0xFF ? 'o' : 'h';
    }
    out += '|';
  }
  return out;
}

TEST(VisibleBox, KeepsTheVisiblePartWithinTheLimit) {
  const std::vector<uint8_t> picture = {0, 0, 0, 0, 9,   // 5 wide, stride 5
                                        0, 1, 0, 3, 0,
                                        0, 0, 2, 0, 0,
                                        0, 0, 0, 0, 0};
  const struct {
    int maxW, maxH, paletteSize;
    std::string letters;
  } cases[] = {
      {4096, 4096, 4, "h.|.o|"},  // edges cut away; index 9 is past the palette
      {2, 4096, 4, "h|"},         // only the first 2 columns count
      {4096, 2, 4, "h|"},         // only the first 2 rows count
      {1, 4096, 4, ""},           // nothing visible in the first column
      {4096, 4096, 2, "h|"},      // index 2 is past a 2-entry palette
  };
  for (const auto& c : cases) {
    const Painted p = Paint(picture, 5, 5, 4, c.maxW, c.maxH, c.paletteSize);
    EXPECT_EQ(Letters(p), c.letters) << c.maxW << "x" << c.maxH;
    if (!p.box.Empty()) {
      EXPECT_EQ(p.box.x, 1);
      EXPECT_EQ(p.box.y, 1);
    }
  }
  // Pixels are blue, green, red, opacity.
  EXPECT_EQ(Paint({2}, 1, 1, 1).pixels, (std::vector<uint8_t>{0xEF, 0xCD, 0xAB, 0xFF}));
  EXPECT_TRUE(Paint({}, 0, 0, 0).box.Empty());
}

// A display area taller than the limit is cut in the unit itself, so the
// rows below the limit are never decoded.
TEST(LimitAreaRows, CutsEveryAreaCommandToTheRows) {
  VobSubPicture p = TinyPicture();
  p.y = 300;
  p.height = 2;
  const auto spu = qv::media::EncodeSpu(p);
  const auto rowsOf = [](const std::vector<uint8_t>& unit) {
    int rows = -1;
    ForEachSpuCommand(unit.data(), unit.size(), [&](const SpuCommand& c) {
      if (c.code != 0x05) return;
      const uint8_t* a = unit.data() + c.args;
      rows = (((a[4] & 0x0F) << 8) | a[5]) - ((a[3] << 4) | (a[4] >> 4)) + 1;
    });
    return rows;
  };
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {576, 2}, {0, 2}};
  for (const auto& [limit, rows] : cases) {
    std::vector<uint8_t> cut = spu;
    LimitAreaRows(cut, limit);
    EXPECT_EQ(rowsOf(cut), rows) << limit;
  }
}

TEST(CopyName, NulTerminatedAndCutToTheBuffer) {
  char buffer[kNameBufferSize];
  std::memset(buffer, 'x', sizeof(buffer));
  CopyName("en", buffer);
  EXPECT_STREQ(buffer, "en");
  CopyName(std::string(300, 'a'), buffer);
  EXPECT_EQ(std::strlen(buffer), 255u);
  // a two-byte character that would straddle the cut is left out whole
  std::string name(254, 'a');
  name += "\xC3\xA9";
  CopyName(name, buffer);
  EXPECT_EQ(std::string(buffer), std::string(254, 'a'));
}

// ---- the idx reader ----

TEST(IdxReader, ReadsHeaderLanguagesTimesAndDefault) {
  const IdxIndex idx = ParseIdx(
      "# VobSub index file, v7 (do not modify this line!)\n"
      "size: 720x576\r\n"
      "\n"
      "palette: 000000, ffffff\r"
      "langidx: 2\n"
      "# German\n"
      "id: de, index: 2\n"
      "alt: Deutsch \n"
      "timestamp: 00:00:01:500, filepos: 00000a000\n"
      "not header any more: x\n"
      "id: en, index: 0\n"
      "delay: -0:0:1:0\n"
      "timestamp: 01:02:03:004, filepos: 0000001A0\n"
      "delay: 00:00:00:250\n"
      "timestamp: 0:0:2:0,filepos:0\n");
  EXPECT_EQ(idx.header, "size: 720x576\npalette: 000000, ffffff\n");
  ASSERT_EQ(idx.languages.size(), 2u);
  EXPECT_EQ(idx.languages[0].index, 0);
  EXPECT_EQ(idx.languages[0].name, "en");
  ASSERT_EQ(idx.languages[0].entries.size(), 2u);
  EXPECT_EQ(idx.languages[0].entries[0].timestampMs, 3723004 - 1000);
  EXPECT_EQ(idx.languages[0].entries[0].filepos, 0x1A0u);
  EXPECT_EQ(idx.languages[0].entries[1].timestampMs, 2250);
  EXPECT_EQ(idx.languages[1].index, 2);
  EXPECT_EQ(idx.languages[1].name, "Deutsch");
  EXPECT_EQ(idx.languages[1].entries[0].filepos, 0xA000u);
  EXPECT_EQ(idx.langidx, 2);
}

TEST(IdxReader, TakesOnlyWhatASubCanCarry) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<int, size_t>> languages;  // index, entries
  };
  std::string switching;  // 34 runs of two languages
  for (int k = 0; k < 34; ++k) {
    switching += "id: l" + std::to_string(k % 2) + ", index: " + std::to_string(k % 2) +
                 "\ntimestamp: 00:00:01:000, filepos: 0\n";
  }
  std::string many;  // 40 languages: only indexes 0 to 31 name a substream
  for (int k = 0; k < 40; ++k) {
    many += "id: x, index: " + std::to_string(k) + "\ntimestamp: 00:00:01:000, filepos: 0\n";
  }
  std::vector<std::pair<int, size_t>> first32;
  for (int k = 0; k < 32; ++k) first32.push_back({k, 1});
  const Case cases[] = {
      {"language switches", switching, {{0, 17}, {1, 17}}},
      {"indexes past 31", many, first32},
      {"huge index", "id: en, index: 4294967296\ntimestamp: 00:00:01:000, filepos: 0\n", {}},
      {"timestamp before any id", "timestamp: 00:00:01:000, filepos: 0\n", {}},
      {"garbled timestamps",
       "id: en, index: 3\ntimestamp: garbage\ntimestamp: 00:00:01, filepos: 0\n"
       "timestamp: -1:00:01:000, filepos: 0\ntimestamp: 00:00:01:000, filepos: xyz\n"
       "timestamp: 00:00:01:000 filepos: 0\ntimestamp: 00:00:01:000, filepos: 10\n",
       {{3, 1}}},
      {"id without index counts as und, 0", "id: en\ntimestamp: 00:00:01:000, filepos: 0\n", {{0, 1}}},
      {"a declared language without entries", "id: en, index: 0\nid: de, index: 1\n", {}},
      {"no index at all", std::string(5000, 'x'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IdxIndex idx = ParseIdx(c.text);
    std::vector<std::pair<int, size_t>> got;
    for (const IdxLanguage& l : idx.languages) got.push_back({l.index, l.entries.size()});
    EXPECT_EQ(got, c.languages);
  }
  EXPECT_EQ(ParseIdx("id: en\ntimestamp: 00:00:01:000, filepos: 0\n").languages[0].name, "und");
  // A langidx naming no language marks none.
  EXPECT_FALSE(ParseIdx("langidx: 5\nid: en, index: 0\ntimestamp: 0:0:0:0, filepos: 0\n").langidx);
}

TEST(IdxReader, FileReadsAsTheTextAcrossChunkBordersAndOnlyRegularFiles) {
  const fs::path dir = fs::temp_directory_path() / ("pashti-idx-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string text = "size: 720x576\r\n";
  text.append(65536 - text.size() - 18, '#');
  text += "\nid: en, index: 1\r\n";
  ASSERT_EQ(text[65535], '\r');  // the CR LF pair straddles the first 64 KiB border
  for (int i = 0; i < 100; ++i) text += "timestamp: 00:00:01:" + std::to_string(100 + i) + ", filepos: 000000800\r\n";
  text += "timestamp: 00:00:09:000, filepos: 0";  // no line end at all
  text += std::string(70000, 'y');                // a long line is cut, not kept whole
  const std::string path = (dir / "a.idx").string();
  qv::media::WriteFileBytes(path, text);
  const auto read = ReadIdxFile(path);
  ASSERT_TRUE(read.has_value());
  const IdxIndex parsed = ParseIdx(text);
  ASSERT_EQ(read->languages.size(), 1u);
  EXPECT_EQ(read->languages[0].entries.size(), 101u);
  EXPECT_EQ(read->languages[0].entries.size(), parsed.languages[0].entries.size());
  EXPECT_EQ(read->languages[0].entries[99].timestampMs, 1199);
  EXPECT_EQ(read->header, parsed.header);

  EXPECT_FALSE(ReadIdxFile(path + ".absent"));
  EXPECT_FALSE(ReadIdxFile(dir.string()));
  // A FIFO is turned down at once: opening it never waits for a writer.
  const std::string fifo = (dir / "fifo.idx").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(ReadIdxFile(fifo));
  fs::remove_all(dir);
}

// ---- the .sub's program stream ----

std::vector<uint8_t> Packs(const std::vector<uint8_t>& spu, int index, int64_t ms) {
  std::vector<uint8_t> out;
  qv::media::AppendSpuPacks(out, spu, index, ms);
  return out;
}

// Bytes in memory that count how often each one is read.
class CountingSource : public MemorySource {
 public:
  explicit CountingSource(const std::vector<uint8_t>& bytes)
      : MemorySource(bytes.data(), bytes.size()), reads_(bytes.size(), 0) {}
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) const override {
    const size_t got = MemorySource::ReadAt(offset, out, count);
    for (size_t i = 0; i < got; ++i) ++reads_[offset + i];
    return got;
  }
  int MostReads() const { return reads_.empty() ? 0 : *std::max_element(reads_.begin(), reads_.end()); }

 private:
  mutable std::vector<int> reads_;
};

// The unit found for each request (empty where none is), each also rebuilt
// from the pieces reported with it.
std::vector<std::vector<uint8_t>> Gather(const std::vector<uint8_t>& bytes, const std::vector<UnitRequest>& requests) {
  const CountingSource source(bytes);
  std::vector<std::vector<uint8_t>> units(requests.size());
  std::vector<std::vector<UnitPiece>> pieces(requests.size());
  GatherUnits(source, requests, [&](size_t r, const std::vector<uint8_t>& unit, const std::vector<UnitPiece>& where) {
    EXPECT_TRUE(units[r].empty()) << "one unit for each request";
    units[r] = unit;
    pieces[r] = where;
  });
  EXPECT_LE(source.MostReads(), 1) << "every byte is read once at most";
  const MemorySource again(bytes.data(), bytes.size());
  for (size_t r = 0; r < requests.size(); ++r) EXPECT_EQ(RebuildUnit(again, pieces[r]), units[r]) << r;
  return units;
}

TEST(GatherUnits, ReassemblesUnitsFromTheirPacksAndPassesOverOthers) {
  const auto big = qv::media::EncodeSpu(qv::media::NoisyPicture(0, 0, 301, 77, 5));
  ASSERT_GT(big.size(), 3u * qv::media::kPackSize);
  const std::vector<uint8_t> packs = Packs(big, 3, 1000);
  const uint64_t all = packs.size();
  EXPECT_EQ(Gather(packs, {{0, all, 0x23}}), (std::vector<std::vector<uint8_t>>{big}));

  // Another language's pack between the first two packs of this unit: both
  // units come out of the same pass.
  const auto other = qv::media::EncodeSpu(TinyPicture());
  std::vector<uint8_t> mixed(packs.begin(), packs.begin() + qv::media::kPackSize);
  const auto otherPacks = Packs(other, 0, 1000);
  mixed.insert(mixed.end(), otherPacks.begin(), otherPacks.end());
  mixed.insert(mixed.end(), packs.begin() + qv::media::kPackSize, packs.end());
  EXPECT_EQ(Gather(mixed, {{0, mixed.size(), 0x20}, {0, mixed.size(), 0x23}}),
            (std::vector<std::vector<uint8_t>>{other, big}));

  const std::vector<uint8_t> zeros(3 * qv::media::kPackSize, 0);
  std::vector<uint8_t> tiny = other;  // declares a size below its own header
  tiny[0] = 0;
  tiny[1] = 3;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    UnitRequest request;
  } nothing[] = {
      {"the bytes end inside the unit", std::vector<uint8_t>(packs.begin(), packs.begin() + 2 * qv::media::kPackSize + 100),
       {0, 2 * qv::media::kPackSize + 100, 0x23}},
      {"the unit runs past the request's end", packs, {0, 2 * qv::media::kPackSize, 0x23}},
      {"another substream only", packs, {0, all, 0x24}},
      {"zeros", zeros, {0, zeros.size(), 0x20}},
      {"no bytes", {}, {0, 100, 0x20}},
      {"a size below the unit's header", Packs(tiny, 0, 0), {0, qv::media::kPackSize, 0x20}},
      {"a request past the data", packs, {all, all + 100, 0x23}},
  };
  for (const auto& c : nothing) {
    EXPECT_EQ(Gather(c.bytes, {c.request}), std::vector<std::vector<uint8_t>>(1)) << c.what;
  }
}

// Units far apart in long zero-filled stretches, asked for out of order and
// by several languages: one forward pass finds each, reading every byte once
// at most and skipping what no request covers.
TEST(GatherUnits, OnePassWhateverTheRequestsSay) {
  std::vector<uint8_t> bytes;
  std::vector<std::vector<uint8_t>> units;
  std::vector<UnitRequest> requests;
  for (int k = 0; k < 6; ++k) {
    bytes.resize(bytes.size() + static_cast<size_t>(k) * 300000, 0);  // a zero-filled stretch
    VobSubPicture p = qv::media::NoisyPicture(k, 0, 30 + k, 9, static_cast<uint32_t>(k + 1));
    units.push_back(qv::media::EncodeSpu(p));
    const uint64_t pos = bytes.size();
    qv::media::AppendSpuPacks(bytes, units.back(), k % 3, 1000 * k);
    requests.push_back({pos, 0, static_cast<uint8_t>(0x20 + k % 3)});
  }
  // Each request reaches up to the next of its language, or the end.
  for (size_t r = 0; r < requests.size(); ++r) {
    requests[r].end = r + 3 < requests.size() ? requests[r + 3].pos : bytes.size();
  }
  // Out of order, and requests that find nothing between them: in a zero
  // stretch, and for a language with no packets.
  std::vector<UnitRequest> shuffled = {requests[4], requests[1], requests[5], requests[0], requests[3], requests[2],
                                       {10, 20, 0x25}, {requests[5].pos, bytes.size(), 0x30}};
  const auto found = Gather(bytes, shuffled);
  const std::vector<std::vector<uint8_t>> expected = {units[4], units[1], units[5], units[0], units[3], units[2], {}, {}};
  EXPECT_EQ(found, expected);

  // A stray start code whose length runs past the next request's position
  // is not taken: the stream is followed again from that position.
  std::vector<uint8_t> stray = {0, 0, 1, 0xBD, 0xFF, 0xFF, 0, 0};
  const uint64_t realPos = stray.size();
  qv::media::AppendSpuPacks(stray, units[0], 0, 0);
  EXPECT_EQ(Gather(stray, {{0, realPos, 0x20}, {realPos, stray.size(), 0x20}}),
            (std::vector<std::vector<uint8_t>>{{}, units[0]}));
}

}  // namespace
