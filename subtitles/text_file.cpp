#include "text_file.h"

#include <cstring>

#include "input_file.h"

namespace {
constexpr char kCtrlZ = 26;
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
  const std::string_view all(bytes_.data(), bytes_.size());
  const size_t stop = all.find(kCtrlZ);
  end_ = stop == std::string_view::npos ? all.size() : stop;
  if (all.substr(0, end_).substr(0, kUtf8Mark.size()) == kUtf8Mark) pos_ = kUtf8Mark.size();
  lineStart_ = writable_ = pos_;
}

PageBuffer TextFile::ReleaseBytes() {
  pos_ = end_ = lineStart_ = writable_ = 0;
  return std::move(bytes_);
}

std::string_view TextFile::ReadLine() {
  if (lineEnd_ == LineEnd::Undecided) DecideLineEnd();
  return lineEnd_ == LineEnd::Lf ? ReadLfLine() : ReadCrLine();
}

void TextFile::DecideLineEnd() {
  const std::string_view rest(bytes_.data() + pos_, end_ - pos_);
  const size_t first = rest.find_first_of("\r\n");
  // No break at all: the rest is one line either way.
  lineEnd_ = first != std::string_view::npos && rest[first] == '\n' ? LineEnd::Lf : LineEnd::Cr;
}

std::string_view TextFile::TakeUpTo(size_t at, size_t next) {
  const std::string_view line(bytes_.data() + pos_, at - pos_);
  lineStart_ = pos_;
  writable_ = at;
  pos_ = next;
  return line;
}

std::string_view TextFile::ReadCrLine() {
  const void* cr = std::memchr(bytes_.data() + pos_, '\r', end_ - pos_);
  if (cr == nullptr) return TakeUpTo(end_, end_);
  const size_t crAt = static_cast<size_t>(static_cast<const char*>(cr) - bytes_.data());
  const size_t next = crAt + 1 < end_ && bytes_.data()[crAt + 1] == '\n' ? crAt + 2 : crAt + 1;
  return TakeUpTo(crAt, next);
}

std::string_view TextFile::ReadLfLine() {
  const void* lf = std::memchr(bytes_.data() + pos_, '\n', end_ - pos_);
  if (lf == nullptr) return TakeUpTo(end_, end_);
  const size_t lfAt = static_cast<size_t>(static_cast<const char*>(lf) - bytes_.data());
  const size_t lineEnd = lfAt > pos_ && bytes_.data()[lfAt - 1] == '\r' ? lfAt - 1 : lfAt;
  return TakeUpTo(lineEnd, lfAt + 1);
}
