#include "text_file.h"

#include <cstring>

#include "input_file.h"

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

PageBuffer ReadFileBytes(const std::string& path) {
  InputFile file(path);
  PageBuffer bytes;
  // The size at open, and one byte more so that the end is seen by the same
  // read; a file that grows meanwhile is read to its new end.
  size_t want = static_cast<size_t>(file.Size()) + 1;
  for (;;) {
    const size_t at = bytes.size();
    bytes.resize(at + want);
    page_memory::Prepare(bytes.data() + at, want);
    const size_t got = file.Read(bytes.data() + at, want);
    bytes.resize(at + got);
    if (got < want) break;
    want = bytes.size();
  }
  return bytes;
}

TextFile::TextFile(const std::string& path) : TextFile(ReadFileBytes(path)) {}

TextFile TextFile::OfBytes(std::string_view bytes) {
  PageBuffer copy;
  copy.append(bytes.data(), bytes.size());
  return TextFile(std::move(copy));
}

TextFile::TextFile(PageBuffer bytes) : bytes_(std::move(bytes)) {
  // The mark holds no Ctrl-Z: it is the mark whether one follows or not.
  const std::string_view all(bytes_.data(), bytes_.size());
  end_ = all.size();
  if (all.substr(0, kUtf8Mark.size()) == kUtf8Mark) pos_ = kUtf8Mark.size();
  bounds_ = {pos_, pos_};
}

PageBuffer TextFile::ReleaseBytes() {
  pos_ = end_ = 0;
  bounds_ = {};
  return std::move(bytes_);
}

void TextFile::DecideLineEnd() {
  const std::string_view rest(bytes_.data() + pos_, end_ - pos_);
  const size_t first = rest.find_first_of("\r\n\x1a");
  // No break before the end or a Ctrl-Z: the rest is one line either way.
  lineEnd_ = first != std::string_view::npos && rest[first] == '\n' ? LineEnd::Lf : LineEnd::Cr;
}
