#include <cstring>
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

PageBuffer ConvertUnicodeBytes(PageBuffer bytes, Utf16Order order, std::string& name) {
  // Each chunk is converted aside, then put at the front of the file's own
  // bytes when it fits before the end of the chunk just read (always, unless
  // the text grows: characters of three bytes from units of two); from the
  // first that does not, the rest goes to a block of its own.
  const size_t total = bytes.size();
  char* const data = bytes.data();
  size_t written = 0;
  PageBuffer own;
  char converted[kChunk / 2 * 3];
  for (size_t at = 2; at < total; at += kChunk) {
    const size_t count = total - at < kChunk ? total - at : kChunk;
    const char* end = WriteUtf16AsUtf8(reinterpret_cast<const unsigned char*>(data + at), count / 2, order, converted);
    const size_t size = static_cast<size_t>(end - converted);
    if (own.capacity() == 0 && written + size <= at + count) {
      std::memcpy(data + written, converted, size);
      written += size;
      continue;
    }
    if (own.capacity() == 0) {
      own.reserve(written + size + (total - at) / 2 * 3);
      own.append(data, written);
    }
    own.append(converted, size);
  }
  if (own.capacity() == 0) {
    bytes.resize(written);
  } else {
    bytes = std::move(own);
  }
  name = TemporaryCopyPath();
  ReplacementFile out(name, ReplacementFile::Kind::Scratch);
  out.Write(bytes.data(), bytes.size());
  out.Commit();
  return bytes;
}

std::string ConvertUnicodeFile(std::string_view afterMark, Utf16Order order, std::string& name) {
  name = TemporaryCopyPath();
  return ConvertUnicodeFileTo(afterMark, order, name);
}
