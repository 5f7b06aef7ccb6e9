// The library's Qt-free and FFmpeg-free pieces: control-sequence timing,
// the time line, idx header settings, cropping, names; and the generator's
// run-length codes checked against the format's description.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bgra_picture.h"
#include "idx_header.h"
#include "picture_timeline.h"
#include "spu_encoder.h"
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
}

BgraPicture Picture(int w, int h, const std::vector<uint8_t>& alphas) {
  BgraPicture p;
  p.left = 10;
  p.top = 20;
  p.width = w;
  p.height = h;
  for (size_t i = 0; i < alphas.size(); ++i) {
    p.pixels.insert(p.pixels.end(), {static_cast<uint8_t>(i), 1, 2, alphas[i]});
  }
  return p;
}

TEST(CropTransparentEdges, KeepsTheVisibleBox) {
  BgraPicture p = Picture(4, 3, {0, 0, 0, 0,
                                 0, 9, 0, 0,
                                 0, 0, 7, 0});
  CropTransparentEdges(p);
  EXPECT_EQ(p.left, 11);
  EXPECT_EQ(p.top, 21);
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.pixels, (std::vector<uint8_t>{5, 1, 2, 9, 6, 1, 2, 0, 9, 1, 2, 0, 10, 1, 2, 7}));

  BgraPicture full = Picture(2, 1, {1, 255});
  const BgraPicture before = full;
  CropTransparentEdges(full);
  EXPECT_EQ(full.pixels, before.pixels);
  EXPECT_EQ(full.width, 2);

  BgraPicture none = Picture(3, 2, {0, 0, 0, 0, 0, 0});
  CropTransparentEdges(none);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
  EXPECT_TRUE(none.pixels.empty());
}

TEST(PaintIndexed, UsesPaletteAndTreatsUnknownIndexesAsTransparent) {
  const uint32_t palette[2] = {0x80102030, 0xFFABCDEF};
  const uint8_t indices[] = {1, 0, 7, 0xFF, /* stride padding */ 0, 1, 1, 0};
  const BgraPicture p = PaintIndexed(indices, 4, 3, 2, palette, 2, 5, 6);
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.pixels, (std::vector<uint8_t>{0xEF, 0xCD, 0xAB, 0xFF, 0x30, 0x20, 0x10, 0x80, 0, 0, 0, 0,
                                            0x30, 0x20, 0x10, 0x80, 0xEF, 0xCD, 0xAB, 0xFF, 0xEF, 0xCD, 0xAB, 0xFF}));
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

TEST(ScanForSpu, ReassemblesAUnitFromItsPacksAndPassesOverOthers) {
  const auto big = qv::media::EncodeSpu(qv::media::NoisyPicture(0, 0, 301, 77, 5));
  ASSERT_GT(big.size(), 3u * qv::media::kPackSize);
  const std::vector<uint8_t> packs = Packs(big, 3, 1000);
  const SpuScan whole = ScanForSpu(packs.data(), packs.size(), 0x23);
  EXPECT_EQ(whole.spu, big);

  // Another language's pack between the first two packs of this unit.
  const auto other = qv::media::EncodeSpu(TinyPicture());
  std::vector<uint8_t> mixed(packs.begin(), packs.begin() + qv::media::kPackSize);
  const auto otherPacks = Packs(other, 0, 1000);
  mixed.insert(mixed.end(), otherPacks.begin(), otherPacks.end());
  mixed.insert(mixed.end(), packs.begin() + qv::media::kPackSize, packs.end());
  EXPECT_EQ(ScanForSpu(mixed.data(), mixed.size(), 0x23).spu, big);
  EXPECT_EQ(ScanForSpu(mixed.data(), mixed.size(), 0x20).spu, other);

  // Bytes that end inside the unit: nothing yet, more may complete it.
  const SpuScan cut = ScanForSpu(packs.data(), 2 * qv::media::kPackSize + 100, 0x23);
  EXPECT_TRUE(cut.spu.empty());
  EXPECT_TRUE(cut.cutShort);
  // Another substream only, or no stream at all: nothing.
  EXPECT_TRUE(ScanForSpu(packs.data(), packs.size(), 0x24).spu.empty());
  const std::vector<uint8_t> zeros(4096, 0);
  EXPECT_TRUE(ScanForSpu(zeros.data(), zeros.size(), 0x20).spu.empty());
  EXPECT_TRUE(ScanForSpu(nullptr, 0, 0x20).spu.empty());

  // A unit that declares a size below its own header is no unit.
  std::vector<uint8_t> tiny = other;
  tiny[0] = 0;
  tiny[1] = 3;
  const auto tinyPacks = Packs(tiny, 0, 0);
  const SpuScan bad = ScanForSpu(tinyPacks.data(), tinyPacks.size(), 0x20);
  EXPECT_TRUE(bad.spu.empty());
  EXPECT_FALSE(bad.cutShort);
}

}  // namespace
