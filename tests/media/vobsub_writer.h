// Writes idx/sub bitmap subtitle sets for tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vobsub_recipe.h"

namespace qv::media {

struct VobSubFiles {
  std::string idx;           // text of the .idx
  std::vector<uint8_t> sub;  // bytes of the .sub
  std::vector<std::vector<uint64_t>> positions;  // where each picture's packs start, by language
};

// How the files lay the pictures out, beyond the usual.
struct VobSubLayout {
  uint64_t gapBytes = 0;     // zero bytes before each picture's packs, as an unfinished download has
  bool shuffledIdx = false;  // each language's idx lines in a fixed shuffled order, not by time
};

// Builds both files: pictures of all languages are laid out in the .sub in
// time order, each starting on a fresh pack; the .idx lists them per language.
VobSubFiles BuildVobSubSet(const VobSubRecipe& recipe, const VobSubLayout& layout = {});

// The .idx header the set is written with (size, palette, langidx ...).
std::string IdxHeaderText(const VobSubRecipe& recipe);
// One idx line: "timestamp: hh:mm:ss:mmm, filepos: 000000000".
std::string IdxTimestampLine(int64_t ms, uint64_t filepos);

// A fixed shuffle of 0 .. n-1 (the same for the same n and seed).
std::vector<size_t> Shuffled(size_t n, uint32_t seed);

// Writes pathWithoutExt + ".idx" and pathWithoutExt + ".sub".
// Throws std::runtime_error when a file cannot be written.
void WriteVobSubSet(const std::string& pathWithoutExt, const VobSubRecipe& recipe);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A picture of the given area whose indices follow a fixed pseudo-random
// pattern (seeded), so its run-length data is long and irregular.
VobSubPicture NoisyPicture(int x, int y, int width, int height, uint32_t seed);

// The DVD default-like palette used by the tests: 16 distinct colours.
std::array<uint32_t, 16> TestPalette();

}  // namespace qv::media
