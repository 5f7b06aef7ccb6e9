#include <string>

#include "data_paths.h"
#include "file_io.h"
#include "loader.h"

namespace {
constexpr size_t kChunk = 2048;        // bytes converted on their own
constexpr size_t kChunksPerRead = 32;  // chunks read from the disk at once
}  // namespace

void ConvertUnicodeFileTo(InputFile& source, Utf16Order order, const std::string& target) {
  ReplacementFile out(target);
  std::string input(kChunk * kChunksPerRead, '\0');
  std::string converted;
  for (;;) {
    const size_t got = source.Read(input.data(), input.size());
    converted.clear();
    for (size_t at = 0; at < got; at += kChunk) {
      const size_t count = got - at < kChunk ? got - at : kChunk;
      AppendUtf16AsUtf8(reinterpret_cast<const unsigned char*>(input.data() + at), count / 2, order, converted);
    }
    if (!converted.empty()) out.Write(converted.data(), converted.size());
    if (got < input.size()) break;
  }
  out.Commit();
}

void ConvertUnicodeFile(InputFile& source, Utf16Order order, std::string& name) {
  name = TemporaryCopyPath();
  ConvertUnicodeFileTo(source, order, name);
}
