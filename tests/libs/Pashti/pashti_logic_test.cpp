// The library's Qt-free and FFmpeg-free pieces: control-sequence timing,
// the time line, idx header settings, cropping, names; and the generator's
// run-length codes checked against the format's description.
#include <gtest/gtest.h>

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
#include "vobsub_demux.h"
#include "vobsub_set.h"
#include "vobsub_writer.h"

using namespace pashti;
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

TEST(CountIdxTimestamps, CountsEntriesAcrossChunkBorders) {
  const std::string path = (std::filesystem::temp_directory_path() / "pashti-count.idx").string();
  std::string text;
  // 65536-byte chunks: put one key across the first border
  text.append(65536 - 4, '#');
  text += "timestamp: 1\n";
  for (int i = 0; i < 100; ++i) text += "timestamp: 00:00:01:000, filepos: 000000000\n";
  qv::media::WriteFileBytes(path, text);
  EXPECT_EQ(CountIdxTimestamps(path), 101u);
  EXPECT_EQ(CountIdxTimestamps(path + ".absent"), 0u);
  std::filesystem::remove(path);
}

}  // namespace
