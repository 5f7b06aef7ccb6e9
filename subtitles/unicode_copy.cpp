#include <string>

#include "data_paths.h"
#include "loader.h"
#include "replacement_file.h"

namespace {
constexpr size_t kChunk = 2048;  // bytes converted on their own
}  // namespace

std::string Utf16ChunksAsUtf8(std::string_view afterMark, Utf16Order order) {
  std::string converted;
  converted.reserve(afterMark.size() + afterMark.size() / 2);
  for (size_t at = 0; at < afterMark.size(); at += kChunk) {
    const size_t count = afterMark.size() - at < kChunk ? afterMark.size() - at : kChunk;
    AppendUtf16AsUtf8(reinterpret_cast<const unsigned char*>(afterMark.data() + at), count / 2, order, converted);
  }
  return converted;
}

std::string ConvertUnicodeFileTo(std::string_view afterMark, Utf16Order order, const std::string& target) {
  std::string converted = Utf16ChunksAsUtf8(afterMark, order);
  ReplacementFile out(target, ReplacementFile::Kind::Scratch);
  out.Write(converted.data(), converted.size());
  out.Commit();
  return converted;
}

std::string ConvertUnicodeFile(std::string_view afterMark, Utf16Order order, std::string& name) {
  name = TemporaryCopyPath();
  return ConvertUnicodeFileTo(afterMark, order, name);
}
