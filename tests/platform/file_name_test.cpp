// The extension of a file name, and replacing or removing it.
#include "file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The extension starts at the last dot of the final path component, so a dot in a folder name is
// ignored. A leading-dot name counts wholly as extension, and a trailing dot gives ".". Letter
// case is kept. ChangeFileExt appends when there is no extension, so an empty path gives ".idx".
TEST(FileName, ExtensionIsFromTheLastDotOfTheNameOn) {
  const struct {
    const char* path;
    const char* ext;        // ExtractFileExt
    const char* withoutExt; // ChangeFileExt(path, "")
    const char* asIdx;      // ChangeFileExt(path, ".idx")
  } cases[] = {
      {"/m/movie.avi", ".avi", "/m/movie", "/m/movie.idx"},
      {"/m/movie.part1.avi", ".avi", "/m/movie.part1", "/m/movie.part1.idx"},
      {"/m/movie", "", "/m/movie", "/m/movie.idx"},
      {"/m.dir/movie", "", "/m.dir/movie", "/m.dir/movie.idx"},
      {"movie.mpg", ".mpg", "movie", "movie.idx"},
      {"/home/u/My Videos/Film.SUB", ".SUB", "/home/u/My Videos/Film", "/home/u/My Videos/Film.idx"},
      {"/m/.hidden", ".hidden", "/m/", "/m/.idx"},
      {"/m/movie.", ".", "/m/movie", "/m/movie.idx"},
      {"", "", "", ".idx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
    EXPECT_EQ(ChangeFileExt(c.path, ""), c.withoutExt) << c.path;
    EXPECT_EQ(ChangeFileExt(c.path, ".idx"), c.asIdx) << c.path;
  }
}

}  // namespace
