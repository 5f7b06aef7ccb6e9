#include "text_file.h"

#include <cstring>

#include "input_file.h"

namespace {
constexpr char kCtrlZ = 26;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

TextFile::TextFile(const std::string& path) : TextFile(ReadWholeFile(path), FromBytes{}) {}

TextFile TextFile::OfBytes(std::string bytes) { return TextFile(std::move(bytes), FromBytes{}); }

TextFile::TextFile(std::string bytes, FromBytes) : bytes_(std::move(bytes)) {
  const size_t stop = bytes_.find(kCtrlZ);
  end_ = stop == std::string::npos ? bytes_.size() : stop;
  if (std::string_view(bytes_).substr(0, end_).substr(0, kUtf8Mark.size()) == kUtf8Mark) pos_ = kUtf8Mark.size();
}

std::string_view TextFile::ReadLine() {
  if (lineEnd_ == LineEnd::Undecided) DecideLineEnd();
  return lineEnd_ == LineEnd::Lf ? ReadLfLine() : ReadCrLine();
}

void TextFile::DecideLineEnd() {
  const std::string_view rest = std::string_view(bytes_).substr(pos_, end_ - pos_);
  const size_t first = rest.find_first_of("\r\n");
  // No break at all: the rest is one line either way.
  lineEnd_ = first != std::string_view::npos && rest[first] == '\n' ? LineEnd::Lf : LineEnd::Cr;
}

std::string_view TextFile::TakeUpTo(size_t at, size_t next) {
  const std::string_view line(bytes_.data() + pos_, at - pos_);
  pos_ = next;
  return line;
}

std::string_view TextFile::ReadCrLine() {
  const void* cr = std::memchr(bytes_.data() + pos_, '\r', end_ - pos_);
  if (cr == nullptr) return TakeUpTo(end_, end_);
  const size_t crAt = static_cast<size_t>(static_cast<const char*>(cr) - bytes_.data());
  const size_t next = crAt + 1 < end_ && bytes_[crAt + 1] == '\n' ? crAt + 2 : crAt + 1;
  return TakeUpTo(crAt, next);
}

std::string_view TextFile::ReadLfLine() {
  const void* lf = std::memchr(bytes_.data() + pos_, '\n', end_ - pos_);
  if (lf == nullptr) return TakeUpTo(end_, end_);
  const size_t lfAt = static_cast<size_t>(static_cast<const char*>(lf) - bytes_.data());
  const size_t lineEnd = lfAt > pos_ && bytes_[lfAt - 1] == '\r' ? lfAt - 1 : lfAt;
  return TakeUpTo(lineEnd, lfAt + 1);
}
