// The real library against idx/sub sets from our generator: languages,
// due times, every decoded pixel, and damaged inputs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libraries.h"
#include "hostile_vobsub.h"
#include "mpeg_ps_writer.h"
#include "vobsub_expectations.h"
#include "vobsub_writer.h"

namespace fs = std::filesystem;
using namespace qv::media;

namespace {

// Makes an empty directory under the system temp path for one test and deletes it with its
// contents when the object dies; Base hands out paths inside it, which the tests use either bare,
// as the loader's base name, or with ".idx"/".sub" appended.
class TempDir {
 public:
  TempDir() {
    // The process id keeps parallel test processes apart, and the per-process counter keeps
    // several TempDir objects in one process apart, so no test reads another's files.
    path_ = fs::temp_directory_path() / ("pashti-test-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing, so a
    // destructor never throws during test teardown.
    fs::remove_all(path_, ec);
  }
  std::string Base(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
  static inline int counter_ = 0;
};

// Asks the library for the name of language index and returns what it wrote, read up to its
// terminator; the buffer is filled with 'x' first so leftover stack bytes cannot produce an
// expected name by chance.
std::string LangName(int index) {
  char buffer[256];
  std::memset(buffer, 'x', sizeof(buffer));
  GetLangName(index, buffer);
  return buffer;
}

// One picture as the library hands it out: rect is left, top, right, bottom, compared elsewhere to
// x, y, x + width and y + height; pixels is a copy of the bytes; pointer is the library's own
// buffer, which tests may write through.
struct Handed {
  std::vector<uint8_t> pixels;
  // Starting at -1 in every slot gives a width and height of 0 if the library writes no rectangle,
  // so such a hand-out reads as empty.
  int32_t rect[4] = {-1, -1, -1, -1};
  uint8_t* pointer = nullptr;
};

// Reads the current picture's rectangle and buffer and copies width * height * 4 bytes. The sizes
// are 64-bit so the product cannot overflow for large rectangles, and nothing is copied unless
// both sizes are positive and the pointer is set; for example, rect {101, 51, 104, 54} gives 3 x 3
// pixels and 36 bytes.
Handed Fetch() {
  Handed h;
  GetDataPointer(&h.pointer, h.rect);
  const int64_t w = h.rect[2] - h.rect[0], hgt = h.rect[3] - h.rect[1];
  if (w > 0 && hgt > 0 && h.pointer) h.pixels.assign(h.pointer, h.pointer + w * hgt * 4);
  return h;
}

// English (index 0): a small odd-sized picture, then one whose run-length
// data spans several packs; German (index 2): one picture with a start
// delay and no stop command.
VobSubRecipe TwoLanguageRecipe() {
  VobSubRecipe recipe;
  recipe.palette = TestPalette();

  VobSubLanguage en;
  en.id = "en";
  en.index = 0;
  VobSubPicture small = NoisyPicture(11, 401, 7, 5, 3);
  // With no start delay the picture is due from its timestamp, and the stop date below adds 2002
  // ms, so small is due in [1000, 3002).
  small.timestampMs = 1000;
  small.stopDate = 176;  // 176 * 1024 / 90 = 2002.48 -> 2002 ms
  en.pictures.push_back(small);
  VobSubPicture big = NoisyPicture(3, 300, 301, 77, 5);
  big.timestampMs = 4000;
  // Both dates count from the timestamp: the start is 4000 + 102 = 4102 and the end is 4000 + 3003
  // = 7003.
  big.startDate = 9;    // 102.4 -> 102 ms
  big.stopDate = 264;   // 3003.7 -> 3003 ms
  en.pictures.push_back(big);

  VobSubLanguage de;
  de.id = "de";
  de.index = 2;
  de.alt = "Deutsch";
  VobSubPicture third = NoisyPicture(0, 0, 2, 3, 9);
  // Own colour and alpha choices for this picture; ExpectedBgra is handed the picture itself, so
  // the decoded pixels are checked against these values.
  third.colors = {5, 6, 7, 8};
  third.alpha = {1, 4, 9, 15};
  third.timestampMs = 1500;
  third.startDate = 45;  // 512 ms
  // Due from 1500 + 512 = 2012; with no stop command the tests expect it to end 5000 ms later, at
  // 7012.
  de.pictures.push_back(third);

  recipe.languages = {en, de};
  return recipe;
}

// Writes the two-language set to a fresh directory and loads it before each test. The library's
// calls take no handle, so the set loaded here is what GetFrame, SetCurrentLang and the rest act
// on.
class PashtiSet : public ::testing::Test {
 protected:
  void SetUp() override {
    recipe_ = TwoLanguageRecipe();
    base_ = dir_.Base("movie");
    WriteVobSubSet(base_, recipe_);
    // A fatal failure in SetUp stops the test before its body, so no test runs against a set that
    // failed to load.
    ASSERT_EQ(LoadVobSubFile(base_.c_str()), 1);
  }
  TempDir dir_;
  std::string base_;
  VobSubRecipe recipe_;
};

TEST_F(PashtiSet, OffersTheIdxLanguagesByIndex) {
  // GetLangNum gives the highest language index offered, not a count: 2 here for indexes 0 and 2,
  // and 1 and 31 in the later sets whose highest indexes are 1 and 31.
  EXPECT_EQ(GetLangNum(), 2);
  EXPECT_EQ(LangName(0), "en");
  // A gap in the idx's indexes, an index past the last one and a negative index all get the same
  // placeholder name.
  EXPECT_EQ(LangName(1), "(Not detected)");
  // When a language has an alt name, that name is offered instead of its id.
  EXPECT_EQ(LangName(2), "Deutsch");
  EXPECT_EQ(LangName(3), "(Not detected)");
  EXPECT_EQ(LangName(-1), "(Not detected)");
}

TEST_F(PashtiSet, PicturesAreDueFromStartUpToEnd) {
  SetCurrentLang(0);
  struct Case {
    int ms;
    bool due;
  };
  // small: [1000, 3002); big: [4102, 7003)
  const Case cases[] = {{0, false},    {999, false},  {1000, true},  {2000, true},  {3001, true},
                        {3002, false}, {4101, false}, {4102, true},  {7002, true},  {7003, false},
                        {-5, false},   {2147483647, false}};
  // Only the low byte of GetFrame's result is compared here. The cases pin both ends: the start
  // time is due and the end time is not. A negative time and the largest int32 show nothing.
  for (const Case& c : cases) EXPECT_EQ(GetFrame(c.ms) & 0xFF, c.due ? 1 : 0) << "at " << c.ms;

  // Switching language changes which pictures GetFrame considers; 1000 ms is due for English but
  // shows nothing in German.
  SetCurrentLang(2);
  // start delayed by 512 ms, no stop and no later picture: shown 5 s
  const Case german[] = {{1500, false}, {2011, false}, {2012, true}, {7011, true}, {7012, false}, {1000, false}};
  for (const Case& c : german) EXPECT_EQ(GetFrame(c.ms) & 0xFF, c.due ? 1 : 0) << "at " << c.ms;
}

TEST_F(PashtiSet, ListsThePictureTimesOfTheChosenLanguage) {
  // Gives the count followed by the buffer. The buffer has room for capacity start/end pairs plus
  // two spare slots, all set to -7, so a write past the room given would show up; std::max keeps a
  // negative capacity from sizing a huge vector.
  auto times = [](int32_t capacity) {
    std::vector<int32_t> out(2 * static_cast<size_t>(std::max(capacity, 0)) + 2, -7);
    const int32_t count = GetPictureTimes(out.data(), capacity);
    out.insert(out.begin(), count);
    return out;
  };
  SetCurrentLang(0);
  // The pairs are the same due windows GetFrame uses, the end excluded: [1000, 3002) and [4102,
  // 7003).
  EXPECT_EQ(times(4), (std::vector<int32_t>{2, 1000, 3002, 4102, 7003, -7, -7, -7, -7, -7, -7}));
  EXPECT_EQ(times(1), (std::vector<int32_t>{2, 1000, 3002, -7, -7})) << "no more than the room given";
  EXPECT_EQ(times(0), (std::vector<int32_t>{2, -7, -7}));
  // With no buffer, the count is still returned.
  EXPECT_EQ(GetPictureTimes(nullptr, 5), 2);
  SetCurrentLang(2);
  EXPECT_EQ(times(1), (std::vector<int32_t>{1, 2012, 7012, -7, -7}));
  SetCurrentLang(1);  // no stream
  EXPECT_EQ(times(1), (std::vector<int32_t>{0, -7, -7, -7, -7}));
  // Loading null unloads the set, after which no language has pictures to list.
  LoadVobSubFile(nullptr);
  EXPECT_EQ(GetPictureTimes(nullptr, 0), 0);
}

TEST_F(PashtiSet, EveryDecodedPixelMatchesThePicture) {
  struct Case {
    int lang;
    int ms;
    const VobSubPicture* picture;
  };
  // Each time falls inside one picture's due window: 1500 in small, 5000 in big, 3000 in German's
  // third.
  const Case cases[] = {{0, 1500, &recipe_.languages[0].pictures[0]},
                        {0, 5000, &recipe_.languages[0].pictures[1]},
                        {2, 3000, &recipe_.languages[1].pictures[0]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    SetCurrentLang(c.lang);
    // The whole value must be exactly 1 here, so no other bits may be set for a due picture.
    ASSERT_EQ(GetFrame(c.ms), 1);
    const Handed h = Fetch();
    const VobSubPicture& p = *c.picture;
    EXPECT_EQ(h.rect[0], p.x);
    EXPECT_EQ(h.rect[1], p.y);
    EXPECT_EQ(h.rect[2], p.x + p.width);
    EXPECT_EQ(h.rect[3], p.y + p.height);
    EXPECT_EQ(h.pixels, qv::test::ExpectedBgra(recipe_, p));
  }
}

// GetCurrentIndex names the picture now due. The number stays the same while that picture stays
// due and comes back when it is due again, and it is -1 when nothing is due.
TEST_F(PashtiSet, EveryHandOutIsFreshAndTheNumberStable) {
  SetCurrentLang(0);
  ASSERT_EQ(GetFrame(1200), 1);
  const int32_t number = GetCurrentIndex();
  EXPECT_EQ(GetCurrentIndex(), number);
  Handed first = Fetch();
  // The caller scales the colours in place; the next hand-out is whole again.
  const int64_t bytes = static_cast<int64_t>(first.pixels.size());
  // Zeroes the library's own buffer through the handed pointer, as a caller that changes the
  // colours in place would; first.pixels is the copy made before, so the next comparison checks
  // that the library hands out the picture whole again.
  for (int64_t i = 0; i < bytes; ++i) first.pointer[i] = 0;
  ASSERT_EQ(GetFrame(1300), 1);
  EXPECT_EQ(GetCurrentIndex(), number);
  EXPECT_EQ(Fetch().pixels, first.pixels);

  ASSERT_EQ(GetFrame(5000), 1);
  const int32_t next = GetCurrentIndex();
  EXPECT_NE(next, number);
  EXPECT_GE(next, 0);
  ASSERT_EQ(GetFrame(1200), 1);  // back to the first picture: same number again
  EXPECT_EQ(GetCurrentIndex(), number);
  // 3500 falls in the gap between small's end at 3002 and big's start at 4102.
  ASSERT_EQ(GetFrame(3500), 0);
  EXPECT_EQ(GetCurrentIndex(), -1);
}

TEST_F(PashtiSet, ANewLoadOrLanguageNeverReusesANumber) {
  SetCurrentLang(0);
  ASSERT_EQ(GetFrame(1200), 1);
  const int32_t before = GetCurrentIndex();
  // Reloading the very same files must give the same picture a new number, so a caller that keys
  // on the number sees a change after every load.
  ASSERT_EQ(LoadVobSubFile(base_.c_str()), 1);
  SetCurrentLang(0);
  ASSERT_EQ(GetFrame(1200), 1);
  EXPECT_NE(GetCurrentIndex(), before);
}

TEST_F(PashtiSet, ALanguageWithoutStreamShowsNothing) {
  SetCurrentLang(1);
  EXPECT_EQ(GetFrame(1500), 0);
  EXPECT_EQ(GetFrame(5000), 0);
  // Nothing is due, so whether the library leaves the rectangle at -1 or writes an empty one, the
  // width and height come out 0.
  Handed h = Fetch();
  EXPECT_EQ(h.rect[2] - h.rect[0], 0);
  EXPECT_EQ(h.rect[3] - h.rect[1], 0);
}

// No SetCurrentLang call: the load itself picks the idx's default language, whatever an earlier
// test chose.
TEST(Pashti, LoadsTheIdxDefaultLanguageBeforeAnyChoice) {
  TempDir dir;
  VobSubRecipe recipe = TwoLanguageRecipe();
  WriteVobSubSet(dir.Base("set"), recipe);
  ASSERT_EQ(LoadVobSubFile(dir.Base("set").c_str()), 1);
  EXPECT_EQ(GetFrame(1500), 1);  // "langidx: 0": English
}

TEST(Pashti, ForcedSubsOnlyShowsForcedPictures) {
  TempDir dir;
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  recipe.forcedSubsOnly = true;
  VobSubLanguage en;
  VobSubPicture plain = NoisyPicture(0, 0, 4, 2, 1);
  plain.timestampMs = 1000;
  // A stop date of 90 adds 1024 ms, so plain would be due at 1500 if it were shown.
  plain.stopDate = 90;
  // forced copies plain's picture and stop date, so it is due in [3000, 4024) and 3500 falls
  // inside.
  VobSubPicture forced = plain;
  forced.timestampMs = 3000;
  forced.forced = true;
  en.pictures = {plain, forced};
  recipe.languages = {en};
  WriteVobSubSet(dir.Base("f"), recipe);
  ASSERT_EQ(LoadVobSubFile(dir.Base("f").c_str()), 1);
  SetCurrentLang(0);
  EXPECT_EQ(GetFrame(1500), 0);
  ASSERT_EQ(GetFrame(3500), 1);
  const Handed h = Fetch();
  EXPECT_EQ(h.pixels, qv::test::ExpectedBgra(recipe, forced));
}

TEST(Pashti, TransparentEdgesAreCutFromThePicture) {
  TempDir dir;
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  VobSubLanguage en;
  VobSubPicture p;
  p.x = 100;
  p.y = 50;
  p.width = 6;
  p.height = 5;
  // index 0 is transparent: the visible part is columns 1..3, rows 1..3
  p.indices = {0, 0, 0, 0, 0, 0,
               0, 1, 2, 0, 0, 0,
               0, 0, 0, 3, 0, 0,
               0, 0, 2, 0, 0, 0,
               0, 0, 0, 0, 0, 0};
  p.timestampMs = 0;
  p.stopDate = 90;
  en.pictures = {p};
  recipe.languages = {en};
  WriteVobSubSet(dir.Base("c"), recipe);
  ASSERT_EQ(LoadVobSubFile(dir.Base("c").c_str()), 1);
  // No language is chosen, so the default from the load applies; the stop date of 90 makes the
  // picture due in [0, 1024).
  ASSERT_EQ(GetFrame(10), 1);
  const Handed h = Fetch();
  // The visible block starts one column and one row in and is 3 x 3, so the rectangle is 100 + 1 =
  // 101, 50 + 1 = 51, 101 + 3 = 104 and 51 + 3 = 54.
  EXPECT_EQ(h.rect[0], 101);
  EXPECT_EQ(h.rect[1], 51);
  EXPECT_EQ(h.rect[2], 104);
  EXPECT_EQ(h.rect[3], 54);
  VobSubPicture visible = p;
  visible.width = 3;
  visible.height = 3;
  // The inner 3 x 3 block of indices above, read row by row.
  visible.indices = {1, 2, 0, 0, 0, 3, 0, 2, 0};
  EXPECT_EQ(h.pixels, qv::test::ExpectedBgra(recipe, visible));
}

// ---- companions whose names differ in the case of A-Z ----

TEST(PashtiCompanions, FoundWhateverTheCaseOfTheirNames) {
  // A folder name with a space and parentheses, so the loader has to handle such a path.
  TempDir dir;
  const std::string folder = dir.Base("My Film (2019)");
  fs::create_directories(folder);
  const VobSubRecipe recipe = TwoLanguageRecipe();
  // The set's bytes are built once in memory and written under each case's names in turn.
  const VobSubFiles files = BuildVobSubSet(recipe);
  struct Case {
    const char* idx;
    const char* sub;
    const char* base;  // what the loader hands over: the idx path found, without its extension
  };
  const Case cases[] = {
      {"FILM.IDX", "film.sub", "FILM"},
      {"Film.idx", "FILM.SUB", "Film"},
      {"film.Idx", "Film.sUb", "film"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    WriteFileBytes(folder + "/" + c.idx, files.idx);
    WriteFileBytes(folder + "/" + c.sub, files.sub);
    // The base keeps the case of the .idx name, while the .sub differs in case, so the loader has
    // to find the .sub by case-insensitive match.
    ASSERT_EQ(LoadVobSubFile((folder + "/" + c.base).c_str()), 1);
    SetCurrentLang(0);
    ASSERT_EQ(GetFrame(1500), 1);
    EXPECT_EQ(Fetch().pixels, qv::test::ExpectedBgra(recipe, recipe.languages[0].pictures[0]));
    // Each case's pair is removed before the next, so only one pair is ever present in the folder.
    fs::remove(folder + "/" + c.idx);
    fs::remove(folder + "/" + c.sub);
  }
}

TEST(PashtiCompanions, TheExactNameWins) {
  TempDir dir;
  const VobSubRecipe recipe = TwoLanguageRecipe();
  const VobSubFiles files = BuildVobSubSet(recipe);
  // Film.sub is the set's; FILM.SUB beside it holds other bytes.
  WriteFileBytes(dir.Base("Film.idx"), files.idx);
  WriteFileBytes(dir.Base("Film.sub"), files.sub);
  WriteFileBytes(dir.Base("FILM.SUB"), std::vector<uint8_t>(files.sub.size(), 0));
  WriteFileBytes(dir.Base("FILM.IDX"), std::string("id: en, index: 5\n"));
  ASSERT_EQ(LoadVobSubFile(dir.Base("Film").c_str()), 1);
  // 2, not 5, shows that the exact Film.idx was read rather than the one-line FILM.IDX.
  EXPECT_EQ(GetLangNum(), 2);
  SetCurrentLang(0);
  EXPECT_EQ(GetFrame(1500), 1);
  // Without the exact .sub, a case-folded one is taken: here the zeros.
  fs::remove(dir.Base("Film.sub"));
  ASSERT_EQ(LoadVobSubFile(dir.Base("Film").c_str()), 1);
  SetCurrentLang(0);
  // The load still succeeds, but the zero-filled .sub yields no picture.
  EXPECT_EQ(GetFrame(1500), 0);
  // No .sub in any case: no set.
  fs::remove(dir.Base("FILM.SUB"));
  EXPECT_EQ(LoadVobSubFile(dir.Base("Film").c_str()), 0);
}

// ---- damaged, truncated and mismatched sets ----

void ExpectNothingShown() {
  // Tries languages 0 to 3 at times inside and between every picture window of the two-language
  // recipe, and expects nothing due.
  for (int lang = 0; lang <= 3; ++lang) {
    SetCurrentLang(lang);
    for (int ms : {0, 1200, 1600, 2500, 5000, 6000}) EXPECT_EQ(GetFrame(ms), 0) << lang << " " << ms;
  }
}

TEST(PashtiDamaged, MissingOrEmptyFilesGiveNoLanguages) {
  TempDir dir;
  EXPECT_EQ(LoadVobSubFile(dir.Base("absent").c_str()), 0);
  // Each TEST shares the library with earlier ones, so a negative count here also shows that a
  // failed load drops any set loaded before it.
  EXPECT_LT(GetLangNum(), 0);
  ExpectNothingShown();
  EXPECT_EQ(LoadVobSubFile(nullptr), 0);
  EXPECT_LT(GetLangNum(), 0);

  WriteFileBytes(dir.Base("empty") + ".idx", std::string());
  WriteFileBytes(dir.Base("empty") + ".sub", std::string());
  EXPECT_EQ(LoadVobSubFile(dir.Base("empty").c_str()), 0);
  EXPECT_LT(GetLangNum(), 0);

  // a good idx whose .sub is missing
  const VobSubFiles files = BuildVobSubSet(TwoLanguageRecipe());
  WriteFileBytes(dir.Base("nosub") + ".idx", files.idx);
  EXPECT_EQ(LoadVobSubFile(dir.Base("nosub").c_str()), 0);
  EXPECT_LT(GetLangNum(), 0);
  ExpectNothingShown();
}

TEST(PashtiDamaged, OnlyRegularFilesAreRead) {
  TempDir dir;
  const VobSubFiles files = BuildVobSubSet(TwoLanguageRecipe());
  // A FIFO named .sub would block a reader for ever; a device never ends.
  WriteFileBytes(dir.Base("fifo") + ".idx", files.idx);
  // If the loader opened this FIFO without checking its type, the test would hang rather than
  // fail.
  ASSERT_EQ(::mkfifo((dir.Base("fifo") + ".sub").c_str(), 0600), 0);
  EXPECT_EQ(LoadVobSubFile(dir.Base("fifo").c_str()), 0);
  WriteFileBytes(dir.Base("dev") + ".sub", files.sub);
  // The link resolves to a device, not a regular file, so the type check must follow links; the
  // next case shows that a link to a regular file is accepted.
  fs::create_symlink("/dev/zero", dir.Base("dev") + ".idx");
  EXPECT_EQ(LoadVobSubFile(dir.Base("dev").c_str()), 0);
  // A link to a regular file is read like the file.
  fs::create_symlink(dir.Base("fifo") + ".idx", dir.Base("link") + ".idx");
  WriteFileBytes(dir.Base("link") + ".sub", files.sub);
  EXPECT_EQ(LoadVobSubFile(dir.Base("link").c_str()), 1);
}

TEST(PashtiDamaged, TruncatedSubKeepsOnlyWholePictures) {
  TempDir dir;
  const VobSubFiles files = BuildVobSubSet(TwoLanguageRecipe());
  // The .sub holds small (pack 0), third (pack 1), then big (packs 2..).
  // Cut it inside big's data: the first two pictures stay.
  std::vector<uint8_t> cut(files.sub.begin(), files.sub.begin() + 2 * kPackSize + 700);
  WriteFileBytes(dir.Base("t") + ".idx", files.idx);
  WriteFileBytes(dir.Base("t") + ".sub", cut);
  ASSERT_EQ(LoadVobSubFile(dir.Base("t").c_str()), 1);
  EXPECT_EQ(GetLangNum(), 2);
  SetCurrentLang(0);
  EXPECT_EQ(GetFrame(1500), 1);
  EXPECT_EQ(GetFrame(5000), 0);
  SetCurrentLang(2);
  EXPECT_EQ(GetFrame(3000), 1);

  // cut anywhere, even in the middle of a header: no crash, nothing wrong shown
  for (size_t len : {size_t{0}, size_t{1}, size_t{13}, size_t{30}, size_t{2047}, size_t{2048}, size_t{4100},
                     files.sub.size() - 1}) {
    std::vector<uint8_t> part(files.sub.begin(), files.sub.begin() + static_cast<std::ptrdiff_t>(len));
    WriteFileBytes(dir.Base("t") + ".sub", part);
    LoadVobSubFile(dir.Base("t").c_str());
    for (int lang = 0; lang <= 2; ++lang) {
      SetCurrentLang(lang);
      for (int ms : {1200, 2500, 5000}) {
        if (GetFrame(ms)) Fetch();
      }
    }
  }
}

TEST(PashtiDamaged, TruncatedOrGarbledIdxNeverCrashes) {
  TempDir dir;
  const VobSubFiles files = BuildVobSubSet(TwoLanguageRecipe());
  WriteFileBytes(dir.Base("g") + ".sub", files.sub);
  // Cases: half an idx; a cut just past a timestamp key; an entry with no id line; an index far
  // beyond the rest; a file position far past the end of the .sub and one at an odd spot; an
  // unreadable time; no index header; and a long line with no newline.
  const std::string cases[] = {
      files.idx.substr(0, files.idx.size() / 2),
      files.idx.substr(0, files.idx.find("timestamp:") + 14),
      "# VobSub index file, v7\ntimestamp: 00:00:01:000, filepos: 000000000\n",
      "# VobSub index file, v7\nid: en, index: 99\ntimestamp: 00:00:01:000, filepos: 000000000\n",
      "# VobSub index file, v7\nid: en, index: 0\ntimestamp: 00:00:01:000, filepos: 7fffffffffffffff\n",
      "# VobSub index file, v7\nid: en, index: 0\ntimestamp: 00:00:01:000, filepos: 0000000ff\n",
      "# VobSub index file, v7\nid: en, index: 0\ntimestamp: garbage\n",
      "not an index at all\n",
      std::string(5000, 'x'),
  };
  for (const std::string& idx : cases) {
    WriteFileBytes(dir.Base("g") + ".idx", idx);
    LoadVobSubFile(dir.Base("g").c_str());
    // The range runs one below and one above the indexes the set has, so out-of-range choices are
    // tried too.
    for (int lang = -1; lang <= 3; ++lang) {
      LangName(lang);
      SetCurrentLang(lang);
      for (int ms : {1000, 1500, 3000, 5000}) {
        if (GetFrame(ms)) Fetch();
      }
    }
  }
}

TEST(PashtiDamaged, MismatchedPairShowsNoPictures) {
  TempDir dir;
  // The idx speaks of stream 0 only; the .sub holds stream 1's packets.
  VobSubRecipe recipe = TwoLanguageRecipe();
  recipe.languages.pop_back();
  const VobSubFiles idxSide = BuildVobSubSet(recipe);
  // Same pictures and layout under a different stream index, so the file positions in the idx
  // still point at real packets, but of stream 1 instead of stream 0.
  recipe.languages[0].index = 1;
  const VobSubFiles subSide = BuildVobSubSet(recipe);
  WriteFileBytes(dir.Base("m") + ".idx", idxSide.idx);
  WriteFileBytes(dir.Base("m") + ".sub", subSide.sub);
  LoadVobSubFile(dir.Base("m").c_str());
  ExpectNothingShown();

  // a .sub of random bytes
  std::vector<uint8_t> noise(3 * kPackSize);
  uint32_t s = 7;
  for (auto& b : noise) {
    // A fixed-seed linear congruential step, taking the top byte each time, so the noise is the
    // same on every run.
    s = s * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(s >> 24);
  }
  WriteFileBytes(dir.Base("m") + ".sub", noise);
  LoadVobSubFile(dir.Base("m").c_str());
  ExpectNothingShown();
}

// An idx that switches language 34 times: every switch used to open another
// stream in the demuxer, past the 32 it has room for. The pictures sit one
// pack each in the .sub, in time order.
struct SwitchingSet {
  VobSubRecipe recipe;
  std::string idx;
  std::vector<uint8_t> sub;
};

// Picture k goes to language k % languages and is due in [1000 * k, 1000 * k + 512). The
// generator's idx is kept only up to its first line starting with "# ", and then each picture gets
// its own id line and timestamp line, with file position k * kPackSize.
SwitchingSet LanguageSwitchingSet(int switches, int languages) {
  SwitchingSet set;
  set.recipe.palette = TestPalette();
  for (int l = 0; l < languages; ++l) {
    VobSubLanguage lang;
    lang.id = "l" + std::to_string(l);
    lang.index = l;
    set.recipe.languages.push_back(lang);
  }
  for (int k = 0; k < switches; ++k) {
    VobSubPicture p = NoisyPicture(k, 10, 5, 3, static_cast<uint32_t>(k + 1));
    p.timestampMs = 1000 * k;
    p.stopDate = 45;  // 512 ms
    set.recipe.languages[static_cast<size_t>(k % languages)].pictures.push_back(p);
  }
  const VobSubFiles files = BuildVobSubSet(set.recipe);
  set.sub = files.sub;
  set.idx = files.idx.substr(0, files.idx.find("\n# "));
  set.idx += "\n";
  for (int k = 0; k < switches; ++k) {
    const int l = k % languages;
    char pos[16];
    std::snprintf(pos, sizeof pos, "%09x", k * kPackSize);
    set.idx += "id: l" + std::to_string(l) + ", index: " + std::to_string(l) + "\n";
    // The seconds field is k, zero-padded below 10; for the 34 entries used, it runs 00 to 33.
    set.idx += "timestamp: 00:00:" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ":000, filepos: " + pos + "\n";
  }
  return set;
}

TEST(PashtiHostile, AnIdxSwitchingLanguageManyTimesLoadsEveryPicture) {
  TempDir dir;
  const SwitchingSet set = LanguageSwitchingSet(34, 2);
  WriteFileBytes(dir.Base("switch") + ".idx", set.idx);
  WriteFileBytes(dir.Base("switch") + ".sub", set.sub);
  ASSERT_EQ(LoadVobSubFile(dir.Base("switch").c_str()), 1);
  // Two languages, indexes 0 and 1, so the highest index is 1.
  EXPECT_EQ(GetLangNum(), 1);
  EXPECT_EQ(LangName(0), "l0");
  EXPECT_EQ(LangName(1), "l1");
  for (int k = 0; k < 34; ++k) {
    SCOPED_TRACE(k);
    const int l = k % 2;
    SetCurrentLang(l);
    ASSERT_EQ(GetFrame(1000 * k + 100), 1);
    // In language l, picture k is number k / 2, since the two languages alternate.
    const VobSubPicture& p = set.recipe.languages[static_cast<size_t>(l)].pictures[static_cast<size_t>(k / 2)];
    EXPECT_EQ(Fetch().pixels, qv::test::ExpectedBgra(set.recipe, p));
    // 600 ms in is past the 512 ms window, and the other language has nothing at that time.
    EXPECT_EQ(GetFrame(1000 * k + 600), 0);
    SetCurrentLang(1 - l);
    EXPECT_EQ(GetFrame(1000 * k + 100), 0);
  }
}

TEST(PashtiHostile, LanguagesPastTheThirtyTwoSubstreamsAreDropped) {
  TempDir dir;
  // 34 languages, one picture each: indexes 32 and 33 have no substream.
  const SwitchingSet set = LanguageSwitchingSet(34, 34);
  WriteFileBytes(dir.Base("many") + ".idx", set.idx);
  WriteFileBytes(dir.Base("many") + ".sub", set.sub);
  ASSERT_EQ(LoadVobSubFile(dir.Base("many").c_str()), 1);
  // Languages above index 31 are not offered, so the highest index is 31 and index 32 gets the
  // placeholder name.
  EXPECT_EQ(GetLangNum(), 31);
  EXPECT_EQ(LangName(31), "l31");
  EXPECT_EQ(LangName(32), "(Not detected)");
  for (int l : {0, 17, 31}) {
    SetCurrentLang(l);
    ASSERT_EQ(GetFrame(1000 * l + 100), 1) << l;
    EXPECT_EQ(Fetch().pixels, qv::test::ExpectedBgra(set.recipe, set.recipe.languages[static_cast<size_t>(l)].pictures[0]));
  }
  SetCurrentLang(33);
  // Language 33's only picture, at 33000, shows nothing.
  EXPECT_EQ(GetFrame(33100), 0);
}

// ---- sets as an unfinished download or a careless tool leaves them ----

TEST(PashtiHostile, AZeroFilledSubOffersEveryLanguageAndNoPicture) {
  TempDir dir;
  WriteZeroFilledSet(dir.Base("zeros"), 4 << 20, 32, 200);
  ASSERT_EQ(LoadVobSubFile(dir.Base("zeros").c_str()), 1);
  // The idx names languages 0 to 31 but the .sub holds only zeros, so every language is listed and
  // no time, up to 199000 ms, shows a picture.
  EXPECT_EQ(GetLangNum(), 31);
  for (int lang : {0, 17, 31}) {
    EXPECT_EQ(LangName(lang), "l" + std::to_string(lang));
    SetCurrentLang(lang);
    for (int ms : {0, 500, 1000, 100000, 199000}) EXPECT_EQ(GetFrame(ms), 0) << lang << " " << ms;
  }
}

// Pictures of two languages, each after a zero-filled stretch longer than
// the most a unit may span, listed in the idx out of time order.
TEST(PashtiHostile, PicturesFarApartAndListedOutOfOrderAllDecode) {
  TempDir dir;
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  for (int l = 0; l < 2; ++l) {
    VobSubLanguage lang;
    lang.id = "l" + std::to_string(l);
    // Indexes 0 and 5 leave a gap, so language choice goes by idx index rather than by position.
    lang.index = l * 5;
    for (int k = 0; k < 3; ++k) {
      VobSubPicture p = NoisyPicture(k, l, 40 + k, 11, static_cast<uint32_t>(10 * l + k + 1));
      // Language 0 is due at 0, 2000 and 4000, language 1 at 1000, 3000 and 5000; the stop date of
      // 45 gives 512 ms, so + 100 is inside each window.
      p.timestampMs = 1000 * (2 * k + l);
      p.stopDate = 45;
      lang.pictures.push_back(p);
    }
    recipe.languages.push_back(lang);
  }
  const VobSubFiles files = BuildVobSubSet(recipe, {(1 << 20) + 4096, true});
  WriteFileBytes(dir.Base("far") + ".idx", files.idx);
  WriteFileBytes(dir.Base("far") + ".sub", files.sub);
  ASSERT_EQ(LoadVobSubFile(dir.Base("far").c_str()), 1);
  for (size_t l = 0; l < 2; ++l) {
    SetCurrentLang(recipe.languages[l].index);
    for (const VobSubPicture& p : recipe.languages[l].pictures) {
      ASSERT_EQ(GetFrame(static_cast<int32_t>(p.timestampMs) + 100), 1) << p.timestampMs;
      EXPECT_EQ(Fetch().pixels, qv::test::ExpectedBgra(recipe, p)) << p.timestampMs;
    }
  }
}

// No picture is made larger than the frame the set is for: a 4096 x 4096
// area in a 720 x 576 set gives its first 720 columns and 576 rows.
TEST(PashtiHostile, APictureLargerThanTheSetIsClippedToIt) {
  TempDir dir;
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  VobSubLanguage en;
  VobSubPicture huge = StripedPicture(4096, 4096);
  huge.stopDate = 90;
  // 700 + 100 = 800 and 560 + 50 = 610 reach past the 720 x 576 frame, yet the rectangle stays
  // whole; only a picture larger than the frame is clipped.
  VobSubPicture low = StripedPicture(100, 50);  // reaches past the frame's corner: not cut
  low.x = 700;
  low.y = 560;
  low.timestampMs = 2000;
  low.stopDate = 90;
  en.pictures = {huge, low};
  recipe.languages = {en};
  WriteVobSubSet(dir.Base("big"), recipe);
  ASSERT_EQ(LoadVobSubFile(dir.Base("big").c_str()), 1);
  ASSERT_EQ(GetFrame(100), 1);
  Handed h = Fetch();
  EXPECT_EQ(std::vector<int32_t>(h.rect, h.rect + 4), (std::vector<int32_t>{0, 0, 720, 576}));
  EXPECT_EQ(h.pixels, qv::test::ExpectedBgra(recipe, StripedPicture(720, 576)));
  ASSERT_EQ(GetFrame(2100), 1);
  h = Fetch();
  EXPECT_EQ(std::vector<int32_t>(h.rect, h.rect + 4), (std::vector<int32_t>{700, 560, 800, 610}));
  EXPECT_EQ(h.pixels, qv::test::ExpectedBgra(recipe, low));
}

// A size line that is missing or gives no usable size used to stop the
// decoder from opening at all: every picture vanished without a word. Now
// each picture keeps its own extent.
TEST(PashtiHostile, AnOddSizeLineKeepsEveryPicture) {
  TempDir dir;
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  VobSubLanguage en;
  VobSubPicture p = StripedPicture(800, 600);
  p.stopDate = 90;
  en.pictures = {p};
  recipe.languages = {en};
  // Empty, negative, oversized and usable sizes, each tried with the size line kept and with it
  // removed.
  const std::pair<int, int> sizes[] = {{0, 0}, {-720, -480}, {99999, 99999}, {720, 576}};
  for (const auto& [w, h] : sizes) {
    for (bool withLine : {true, false}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (withLine ? "" : " line removed"));
      recipe.width = w;
      recipe.height = h;
      VobSubFiles files = BuildVobSubSet(recipe);
      // Erases from "size:" through the end of that line, removing the whole line.
      if (!withLine) files.idx.erase(files.idx.find("size:"), files.idx.find('\n', files.idx.find("size:")) + 1 - files.idx.find("size:"));
      WriteFileBytes(dir.Base("odd") + ".idx", files.idx);
      WriteFileBytes(dir.Base("odd") + ".sub", files.sub);
      ASSERT_EQ(LoadVobSubFile(dir.Base("odd").c_str()), 1);
      ASSERT_EQ(GetFrame(100), 1);
      const Handed shown = Fetch();
      // Only a kept line with the usable 720 x 576 size clips; 99999 is larger than the picture,
      // so 800 x 600 stays.
      const bool clipped = withLine && w == 720;
      EXPECT_EQ(shown.rect[2] - shown.rect[0], clipped ? 720 : 800);
      EXPECT_EQ(shown.rect[3] - shown.rect[1], clipped ? 576 : 600);
      EXPECT_EQ(shown.pixels, qv::test::ExpectedBgra(recipe, clipped ? StripedPicture(720, 576) : p));
    }
  }
}

// 65536 entries that name 64 pictures over and over, out of order: each
// entry shows its own picture.
TEST(PashtiHostile, AnIndexOfManyEntriesShowsEachEntrysPicture) {
  TempDir dir;
  VobSubRecipe recipe;
  recipe.palette = TestPalette();
  VobSubLanguage en;
  // Widths cycle through 8 to 12, so pictures of neighbouring entries differ in size as well as in
  // noise.
  for (int k = 0; k < 64; ++k) en.pictures.push_back(NoisyPicture(k, 0, 8 + k % 5, 4, static_cast<uint32_t>(k + 1)));
  recipe.languages = {en};
  const VobSubFiles files = BuildVobSubSet(recipe);
  constexpr size_t kLines = 1 << 16;
  WriteFileBytes(dir.Base("many") + ".idx", IdxWithManyEntries(recipe, files, kLines, 10));
  WriteFileBytes(dir.Base("many") + ".sub", files.sub);
  ASSERT_EQ(LoadVobSubFile(dir.Base("many").c_str()), 1);
  for (size_t line : {size_t{0}, size_t{1}, size_t{4095}, size_t{40000}, kLines - 1}) {
    // Each probe time is line * 10 + 5, paired with the 10 passed to IdxWithManyEntries; the
    // sampled lines run from the first to the last of the 65536.
    ASSERT_EQ(GetFrame(static_cast<int32_t>(line * 10 + 5)), 1) << line;
    EXPECT_EQ(Fetch().pixels, qv::test::ExpectedBgra(recipe, en.pictures[PictureOfEntry(line, 64)])) << line;
  }
}

// Forty rounds each overwrite 16 bytes of a copy of the good .sub at positions from a fixed-seed
// generator, so any failure repeats on the next run. Only a due picture's rectangle is checked,
// and it must never be inverted.
TEST(PashtiDamaged, CorruptedSubpictureBytesNeverCrash) {
  TempDir dir;
  const VobSubFiles files = BuildVobSubSet(TwoLanguageRecipe());
  WriteFileBytes(dir.Base("c") + ".idx", files.idx);
  uint32_t s = 99;
  for (int round = 0; round < 40; ++round) {
    std::vector<uint8_t> sub = files.sub;
    for (int k = 0; k < 16; ++k) {
      s = s * 1664525u + 1013904223u;
      // The position comes from the bits above the lowest 8, reduced to the file size, and the new
      // byte from the state shifted by 3.
      sub[(s >> 8) % sub.size()] = static_cast<uint8_t>(s >> 3);
    }
    WriteFileBytes(dir.Base("c") + ".sub", sub);
    LoadVobSubFile(dir.Base("c").c_str());
    for (int lang = 0; lang <= 2; ++lang) {
      SetCurrentLang(lang);
      for (int ms : {1200, 2500, 5000}) {
        if (GetFrame(ms)) {
          const Handed h = Fetch();
          EXPECT_GE(h.rect[2], h.rect[0]);
          EXPECT_GE(h.rect[3], h.rect[1]);
        }
      }
    }
  }
}

}  // namespace
