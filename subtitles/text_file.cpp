#include "text_file.h"

#include <cstring>

namespace {
constexpr size_t kInitialBuffer = 1 << 16;
constexpr char kCtrlZ = 26;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8MarkSize = 3;
}  // namespace

TextFile::TextFile(const std::string& path) : file_(path), buffer_(kInitialBuffer) { SkipByteOrderMark(); }

bool TextFile::Fill() {
  if (finished_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  size_t n = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) {
    finished_ = true;
    return false;
  }
  const char* stop = static_cast<const char*>(std::memchr(buffer_.data() + end_, kCtrlZ, n));
  if (stop != nullptr) {
    n = static_cast<size_t>(stop - (buffer_.data() + end_));
    finished_ = true;
  }
  end_ += n;
  return n > 0;
}

void TextFile::SkipByteOrderMark() {
  // The first read asks for far more than the mark: fewer bytes only when
  // the file (up to a Ctrl-Z) is shorter.
  Fill();
  if (end_ - pos_ >= kUtf8MarkSize && std::memcmp(buffer_.data() + pos_, kUtf8Mark, kUtf8MarkSize) == 0) {
    pos_ += kUtf8MarkSize;
  }
}

bool TextFile::Eof() {
  if (pos_ < end_) return false;
  return !Fill();
}

std::string_view TextFile::ReadLine() {
  if (lineEnd_ != LineEnd::Cr) {
    if (lineEnd_ == LineEnd::Undecided) DecideLineEnd();
    if (lineEnd_ == LineEnd::Lf) return ReadLfLine();
  }
  return ReadCrLine();
}

void TextFile::DecideLineEnd() {
  size_t scanned = pos_;  // bytes before this hold no CR and no LF
  for (;;) {
    const char* from = buffer_.data() + scanned;
    const size_t count = end_ - scanned;
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', count));
    const size_t beforeCr = cr != nullptr ? static_cast<size_t>(cr - from) : count;
    if (std::memchr(from, '\n', beforeCr) != nullptr) {
      lineEnd_ = LineEnd::Lf;
      return;
    }
    if (cr != nullptr) {
      lineEnd_ = LineEnd::Cr;
      return;
    }
    const size_t unreadBefore = end_ - pos_;
    if (!Fill()) {
      // No break at all: the rest is one line either way.
      lineEnd_ = LineEnd::Cr;
      return;
    }
    scanned = pos_ + unreadBefore;
  }
}

std::string_view TextFile::RestAsLine() {
  std::string_view line(buffer_.data() + pos_, end_ - pos_);
  pos_ = end_;
  return line;
}

std::string_view TextFile::ReadCrLine() {
  size_t scanned = pos_;  // bytes before this are known to hold no CR
  for (;;) {
    const char* base = buffer_.data();
    const char* cr = static_cast<const char*>(std::memchr(base + scanned, '\r', end_ - scanned));
    if (cr != nullptr) {
      size_t crAt = static_cast<size_t>(cr - base);
      if (crAt + 1 == end_ && !finished_) {
        // The byte after the CR decides whether an LF goes with it.
        size_t offset = pos_;
        Fill();
        scanned = crAt - offset + pos_;
        continue;
      }
      std::string_view line(base + pos_, crAt - pos_);
      pos_ = crAt + 1;
      if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
      return line;
    }
    size_t unreadBefore = end_ - pos_;
    if (!Fill()) return RestAsLine();
    scanned = pos_ + unreadBefore;  // everything before the new bytes holds no CR
  }
}

std::string_view TextFile::ReadLfLine() {
  size_t scanned = pos_;  // bytes before this are known to hold no LF
  for (;;) {
    const char* base = buffer_.data();
    const char* lf = static_cast<const char*>(std::memchr(base + scanned, '\n', end_ - scanned));
    if (lf != nullptr) {
      const size_t lfAt = static_cast<size_t>(lf - base);
      size_t lineEnd = lfAt;
      if (lineEnd > pos_ && base[lineEnd - 1] == '\r') --lineEnd;
      std::string_view line(base + pos_, lineEnd - pos_);
      pos_ = lfAt + 1;
      return line;
    }
    const size_t unreadBefore = end_ - pos_;
    if (!Fill()) return RestAsLine();
    scanned = pos_ + unreadBefore;  // everything before the new bytes holds no LF
  }
}
