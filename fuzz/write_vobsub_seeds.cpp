// Writes the seed inputs of fuzz_load_vobsub into a folder: idx/sub pairs
// from the test generator, each as the .idx, "\n--sub--\n", then the .sub.
//   write_vobsub_seeds <folder>
#include <cstdio>
#include <optional>
#include <string>

#include "hostile_vobsub.h"
#include "mpeg_ps_writer.h"
#include "vobsub_writer.h"

using namespace qv::media;

namespace {

void WriteSeed(const std::string& path, const VobSubFiles& files) {
  std::string bytes = files.idx + "\n--sub--\n";
  bytes.append(files.sub.begin(), files.sub.end());
  WriteFileBytes(path, bytes);
}

VobSubPicture Timed(VobSubPicture p, int64_t ms, std::optional<uint16_t> stop) {
  p.timestampMs = ms;
  p.stopDate = stop;
  return p;
}

// Two languages: a small picture, one spread over several packs, and one
// with a start delay and no stop.
VobSubRecipe TwoLanguages() {
  VobSubRecipe r;
  r.palette = TestPalette();
  VobSubLanguage en;
  en.pictures = {Timed(NoisyPicture(11, 401, 7, 5, 3), 1000, 176),
                 Timed(NoisyPicture(3, 300, 151, 40, 5), 4000, 264)};
  en.pictures[1].startDate = 9;
  VobSubLanguage de;
  de.id = "de";
  de.index = 2;
  de.alt = "Deutsch";
  de.pictures = {Timed(NoisyPicture(0, 0, 2, 3, 9), 1500, std::nullopt)};
  de.pictures[0].startDate = 45;
  r.languages = {en, de};
  return r;
}

// The index that crashed the old reader: 34 runs switching between two
// languages, each one "id:" line and one "timestamp:" line; the entries of a
// language all name its one picture.
VobSubFiles SwitchingLanguages() {
  VobSubRecipe r;
  r.palette = TestPalette();
  r.languages.resize(2);
  r.languages[1].id = "de";
  r.languages[1].index = 1;
  r.languages[0].pictures = {Timed(NoisyPicture(3, 10, 4, 2, 1), 0, 20)};
  r.languages[1].pictures = {Timed(NoisyPicture(5, 10, 3, 3, 2), 0, 20)};
  VobSubFiles files = BuildVobSubSet(r);
  files.idx = files.idx.substr(0, files.idx.find("\n# ")) + "\n";
  for (int k = 0; k < 34; ++k) {
    char line[96];
    std::snprintf(line, sizeof line, "id: %s, index: %d\ntimestamp: 00:00:%02d:%03d, filepos: %09x\n",
                  k % 2 ? "de" : "en", k % 2, 300 * k / 1000, 300 * k % 1000, (k % 2) * kPackSize);
    files.idx += line;
  }
  return files;
}

VobSubRecipe ForcedOnly() {
  VobSubRecipe r;
  r.palette = TestPalette();
  r.forcedSubsOnly = true;
  VobSubLanguage en;
  VobSubPicture forced = Timed(NoisyPicture(5, 5, 9, 4, 7), 2000, 90);
  forced.forced = true;
  en.pictures = {Timed(NoisyPicture(0, 0, 4, 2, 1), 500, 90), forced};
  r.languages = {en};
  return r;
}

// Pictures of two languages after zero-filled gaps, listed out of time
// order; and pictures larger than the set's size, which are clipped.
VobSubFiles FarApartOutOfOrder() {
  VobSubRecipe r = TwoLanguages();
  return BuildVobSubSet(r, {8192, true});
}

VobSubFiles LargerThanTheSet() {
  VobSubRecipe r;
  r.palette = TestPalette();
  r.width = 64;
  r.height = 48;
  VobSubLanguage en;
  en.pictures = {Timed(StripedPicture(600, 200), 500, 90), Timed(NoisyPicture(0, 0, 70, 50, 4), 1500, 90)};
  r.languages = {en};
  return BuildVobSubSet(r);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_vobsub_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  WriteSeed(folder + "/two-languages", BuildVobSubSet(TwoLanguages()));
  WriteSeed(folder + "/switching-languages", SwitchingLanguages());
  WriteSeed(folder + "/forced-only", BuildVobSubSet(ForcedOnly()));
  WriteSeed(folder + "/far-apart-out-of-order", FarApartOutOfOrder());
  WriteSeed(folder + "/larger-than-the-set", LargerThanTheSet());
  return 0;
}
