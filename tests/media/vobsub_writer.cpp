/*
 * Builds the two files of an idx/sub set from a recipe and can write them to disk. BuildVobSubSet
 * gathers every picture of every language and stable-sorts them by timestamp. It appends each
 * picture's SPU packs to the .sub after any gap bytes the layout asks for, and records where each
 * picture starts in positions. The .idx is then the header, followed per language by an id line,
 * an optional alt line and one timestamp line per picture pointing at that recorded position,
 * optionally in a seeded shuffled order. NoisyPicture and TestPalette supply test data.
 */
#include "vobsub_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "mpeg_ps_writer.h"
#include "spu_encoder.h"

namespace qv::media {
namespace {

// value in the given base, left-padded with zeros to at least digits.
std::string Padded(uint64_t value, int digits, int base = 10) {
  // Digits are produced least significant first, and the do-while makes a value of 0 give "0". For
  // example Padded(255, 6, 16) builds "ff", then pads it to "0000ff". Longer values are never cut,
  // and base must lie between 2 and 16 for the digit table.
  std::string s;
  do {
    s.insert(s.begin(), "0123456789abcdef"[value % base]);
    value /= base;
  } while (value > 0);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
  return s;
}

// Negative times are clamped to 0. For example 3723004 ms gives "01:02:03:004". Hours do not wrap
// at 24 and simply grow past two digits.
std::string Timestamp(int64_t ms) {
  const uint64_t t = ms < 0 ? 0 : static_cast<uint64_t>(ms);
  return Padded(t / 3600000, 2) + ":" + Padded(t / 60000 % 60, 2) + ":" + Padded(t / 1000 % 60, 2) +
         ":" + Padded(t % 1000, 3);
}

}  // namespace

std::string IdxHeaderText(const VobSubRecipe& recipe) {
  std::string h = "# VobSub index file, v7 (do not modify this line!)\n#\n";
  h += "size: " + std::to_string(recipe.width) + "x" + std::to_string(recipe.height) + "\n";
  h += "org: 0, 0\nscale: 100%, 100%\nalpha: 100%\nsmooth: OFF\nfadein/out: 0, 0\n"
       "align: OFF at LEFT TOP\ntime offset: 0\n";
  h += recipe.forcedSubsOnly ? "forced subs: ON\n" : "forced subs: OFF\n";
  h += "palette: ";
  for (size_t i = 0; i < recipe.palette.size(); ++i) {
    // Each palette entry is masked to 24 bits and written as 6 lowercase hex digits. For example
    // 0xC02010 becomes "c02010".
    h += (i ? ", " : "") + Padded(recipe.palette[i] & 0xFFFFFF, 6, 16);
  }
  h += "\n\n# Language index in use\nlangidx: 0\n";
  return h;
}

std::string IdxTimestampLine(int64_t ms, uint64_t filepos) {
  // The file position is written as 9 hex digits. For example 2048 becomes "000000800".
  return "timestamp: " + Timestamp(ms) + ", filepos: " + Padded(filepos, 9, 16) + "\n";
}

// A Fisher–Yates shuffle driven by a 32-bit linear congruential generator. Seed 0 is treated as 1,
// and n of 0 or 1 returns the identity order.
std::vector<size_t> Shuffled(size_t n, uint32_t seed) {
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  uint32_t state = seed ? seed : 1;
  for (size_t i = n; i > 1; --i) {
    state = state * 1664525u + 1013904223u;
    // (state * i) >> 32 maps the 32-bit state onto 0 .. i-1 without a modulo.
    std::swap(order[i - 1], order[(static_cast<uint64_t>(state) * i) >> 32]);
  }
  return order;
}

VobSubFiles BuildVobSubSet(const VobSubRecipe& recipe, const VobSubLayout& layout) {
  struct Slot {
    size_t lang, pic;
    int64_t time;
  };
  std::vector<Slot> order;
  for (size_t l = 0; l < recipe.languages.size(); ++l) {
    for (size_t p = 0; p < recipe.languages[l].pictures.size(); ++p) {
      order.push_back({l, p, recipe.languages[l].pictures[p].timestampMs});
    }
  }
  // The sort is stable, so pictures with equal times keep language order and then picture order.
  std::stable_sort(order.begin(), order.end(), [](const Slot& a, const Slot& b) { return a.time < b.time; });

  VobSubFiles files;
  std::vector<std::vector<uint64_t>>& positions = files.positions;
  // positions is sized per language up front, so the loop below can fill it in time order.
  positions.resize(recipe.languages.size());
  for (size_t l = 0; l < recipe.languages.size(); ++l) positions[l].resize(recipe.languages[l].pictures.size());
  for (const Slot& s : order) {
    const VobSubLanguage& lang = recipe.languages[s.lang];
    // Gap zeros come first and the position is taken after them, so filepos points at the packs
    // and not at the gap.
    files.sub.resize(files.sub.size() + layout.gapBytes, 0);
    positions[s.lang][s.pic] = files.sub.size();
    AppendSpuPacks(files.sub, EncodeSpu(lang.pictures[s.pic]), lang.index, s.time);
  }

  files.idx = IdxHeaderText(recipe);
  for (size_t l = 0; l < recipe.languages.size(); ++l) {
    const VobSubLanguage& lang = recipe.languages[l];
    files.idx += "\n# " + lang.id + "\nid: " + lang.id + ", index: " + std::to_string(lang.index) + "\n";
    if (!lang.alt.empty()) files.idx += "alt: " + lang.alt + "\n";
    const size_t n = lang.pictures.size();
    std::vector<size_t> listed(n);
    for (size_t p = 0; p < n; ++p) listed[p] = p;
    // The seed l + 7 gives each language its own fixed order. Each line still carries its own
    // picture's position, so only the listing order changes.
    if (layout.shuffledIdx) listed = Shuffled(n, static_cast<uint32_t>(l + 7));
    for (size_t p : listed) files.idx += IdxTimestampLine(lang.pictures[p].timestampMs, positions[l][p]);
  }
  return files;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // The stream state is checked after the write. A file that failed to open leaves the stream
  // failed too, so both cases throw.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

void WriteVobSubSet(const std::string& pathWithoutExt, const VobSubRecipe& recipe) {
  // Uses the default layout: no gap bytes and idx lines in time order.
  const VobSubFiles files = BuildVobSubSet(recipe);
  WriteFileBytes(pathWithoutExt + ".idx", files.idx);
  WriteFileBytes(pathWithoutExt + ".sub", files.sub);
}

VobSubPicture NoisyPicture(int x, int y, int width, int height, uint32_t seed) {
  VobSubPicture p;
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  p.indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // xorshift state 0 would stay 0 forever, so seed 0 is replaced by 1. The result depends only on
  // the arguments.
  uint32_t state = seed ? seed : 1;
  for (auto& v : p.indices) {
    // xorshift32: short runs of every colour, long lines of codes
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Bits 7 and 8 of the state give an index 0..3. The picture keeps the defaults for timestamp,
    // dates and commands.
    v = static_cast<uint8_t>((state >> 7) & 3);
  }
  p.colors = {1, 2, 3, 4};
  p.alpha = {15, 15, 8, 3};
  return p;
}

std::array<uint32_t, 16> TestPalette() {
  return {0x000000, 0xFFFFFF, 0x808080, 0xC02010, 0x10C020, 0x2010C0, 0xE0E000, 0x00E0E0,
          0xE000E0, 0x7F3F1F, 0x1F7F3F, 0x3F1F7F, 0x404040, 0xA0A0A0, 0x123456, 0xFEDCBA};
}

}  // namespace qv::media
