/*
 * Builds damaged VobSub inputs. One is a zero-filled .sub with an .idx whose entries name
 * pack-aligned positions in it. Another is an .idx with many entries that reuse a few pictures'
 * positions in a scrambled order. The last is a striped picture whose rows each form a single run.
 */
#include "hostile_vobsub.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qv::media {

// Each position written is a multiple of this pack size.
constexpr uint64_t kPack = 2048;

void WriteZeroFilledSet(const std::string& pathWithoutExt, uint64_t subBytes, int languages, int entriesPerLanguage) {
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  const size_t total = static_cast<size_t>(languages) * static_cast<size_t>(entriesPerLanguage);
  const uint64_t packs = subBytes / kPack;
  // One shuffle (seed 11) over all entries of all languages gives each entry its own slot. slot *
  // packs / total then maps it into packs 0 to packs-1: with 4 entries and 10 packs, slots 0 to 3
  // give packs 0, 2, 5 and 7.
  const std::vector<size_t> spread = Shuffled(total, 11);
  std::string idx = IdxHeaderText(recipe);
  for (int l = 0; l < languages; ++l) {
    idx += "\nid: l" + std::to_string(l) + ", index: " + std::to_string(l) + "\n";
    // Only the listing order is shuffled (seed l + 3); entry k keeps time k seconds wherever it is
    // listed.
    const std::vector<size_t> listed = Shuffled(static_cast<size_t>(entriesPerLanguage), static_cast<uint32_t>(l + 3));
    for (size_t k : listed) {
      const size_t slot = spread[static_cast<size_t>(l) * static_cast<size_t>(entriesPerLanguage) + k];
      const uint64_t pack = total == 0 ? 0 : slot * packs / total;
      idx += IdxTimestampLine(static_cast<int64_t>(k) * 1000, pack * kPack);
    }
  }
  WriteFileBytes(pathWithoutExt + ".idx", idx);
  const std::string sub = pathWithoutExt + ".sub";
  WriteFileBytes(sub, std::string());
  // Growing the empty file fills it with zero bytes up to subBytes.
  std::filesystem::resize_file(sub, subBytes);
}

size_t PictureOfEntry(size_t line, size_t pictures) {
  // A multiplier prime to any picture count below it visits every picture.
  return pictures == 0 ? 0 : (line * 7919 + 3) % pictures;
}

std::string IdxWithManyEntries(const VobSubRecipe& recipe, const VobSubFiles& files, size_t lines, int stepMs) {
  // Precondition: files.positions must be non-empty as well, since front() is read next.
  if (recipe.languages.empty()) throw std::invalid_argument("no language");
  const VobSubLanguage& lang = recipe.languages.front();
  const std::vector<uint64_t>& positions = files.positions.front();
  std::string idx = IdxHeaderText(recipe);
  idx += "\nid: " + lang.id + ", index: " + std::to_string(lang.index) + "\n";
  // Reserves roughly 48 bytes per timestamp line ahead of the loop.
  idx.reserve(idx.size() + lines * 48);
  for (size_t i = 0; i < lines; ++i) {
    idx += IdxTimestampLine(static_cast<int64_t>(i) * stepMs, positions[PictureOfEntry(i, positions.size())]);
  }
  return idx;
}

VobSubPicture StripedPicture(int width, int height) {
  VobSubPicture p;
  p.width = width;
  p.height = height;
  p.indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Row y gets index y / 8 % 3 + 1: rows 0 to 7 use 1, rows 8 to 15 use 2, rows 16 to 23 use 3,
    // and row 24 starts over at 1.
    std::fill_n(p.indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width, static_cast<uint8_t>(y / 8 % 3 + 1));
  }
  p.colors = {0, 1, 6, 3};
  // Index 0 is fully transparent, while indices 1 to 3 have alpha 15.
  p.alpha = {0, 15, 15, 15};
  return p;
}

}  // namespace qv::media
