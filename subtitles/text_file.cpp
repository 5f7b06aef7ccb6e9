#include "text_file.h"

#include <cstring>

namespace {
constexpr size_t kInitialBuffer = 1 << 16;
constexpr char kCtrlZ = 26;
}  // namespace

TextFile::TextFile(const std::string& path) : file_(path), buffer_(kInitialBuffer) {}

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

bool TextFile::Eof() {
  if (pos_ < end_) return false;
  return !Fill();
}

std::string_view TextFile::ReadLine() {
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
    if (!Fill()) {
      std::string_view line(buffer_.data() + pos_, end_ - pos_);
      pos_ = end_;
      return line;
    }
    scanned = pos_ + unreadBefore;  // everything before the new bytes holds no CR
  }
}
