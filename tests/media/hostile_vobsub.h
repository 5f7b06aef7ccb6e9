// idx/sub sets as an unfinished download or a careless tool leaves them, at
// any size: the library's tests write them small, its benchmark at 200 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vobsub_recipe.h"
#include "vobsub_writer.h"

namespace qv::media {

// An unfinished download: a .sub of subBytes zero bytes (a sparse file, so
// it costs no disk) and an .idx whose languages (index 0 up) each name
// entriesPerLanguage pack positions spread over it, listed in a shuffled
// order; entry k of a language is due at k seconds.
void WriteZeroFilledSet(const std::string& pathWithoutExt, uint64_t subBytes, int languages, int entriesPerLanguage);

// An .idx for the first language of a set built from recipe (files) that
// lists `lines` entries: entry i is due at i x stepMs and names the position
// of picture PictureOfEntry(i, pictures), so the pictures recur in a
// shuffled order and most entries share a position with others.
std::string IdxWithManyEntries(const VobSubRecipe& recipe, const VobSubFiles& files, size_t lines, int stepMs);
size_t PictureOfEntry(size_t line, size_t pictures);

// A picture of width x height of horizontal stripes 8 rows high in indices
// 1, 2, 3: each row is one run, so even 4096 x 4096 fits a unit.
VobSubPicture StripedPicture(int width, int height);

}  // namespace qv::media
