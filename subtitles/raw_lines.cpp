#include "raw_lines.h"

#include <charconv>

namespace {

// "{start}{end}" as such files write it: no leading zeros, "{}" for -1.
size_t WritePrefix(int32_t start, int32_t end, char* out) {
  char* at = out;
  *at++ = '{';
  at = std::to_chars(at, out + 32, start).ptr;
  *at++ = '}';
  *at++ = '{';
  if (end != -1) at = std::to_chars(at, out + 32, end).ptr;
  *at++ = '}';
  return static_cast<size_t>(at - out);
}

constexpr size_t kMaxSize = (size_t{1} << 23) - 1;

}  // namespace

void RawLineList::Start(size_t expectedLines) {
  clear();
  entries_.reserve(expectedLines);
}

bool RawLineList::AddCueLine(std::string_view line, size_t textOffset, int32_t start, int32_t end, size_t textBegin,
                             size_t textSize) {
  char prefix[32];
  const size_t length = WritePrefix(start, end, prefix);
  const bool usual = textOffset == length && line.substr(0, length) == std::string_view(prefix, length);
  return usual && AddUsualCueLine(start, end, textBegin, textSize);
}

bool RawLineList::AddUsualCueLine(int32_t start, int32_t end, size_t textBegin, size_t textSize) {
  if (textSize > kMaxSize || textBegin >= (uint64_t{1} << 40)) return false;
  entries_.push_back({start, end, (uint64_t{textBegin} << kSizeBits) | textSize});
  return true;
}

void RawLineList::AddLine(std::string_view line) {
  const size_t begin = kept_.size();
  kept_.append(line.data(), line.size());
  const uint64_t size = line.size();
  entries_.push_back({static_cast<int32_t>(static_cast<uint32_t>(size)), static_cast<int32_t>(size >> 32), kKept | begin});
}

std::string RawLineList::operator[](size_t i) const {
  const Entry& entry = entries_[i];
  if (entry.Place & kKept) {
    const size_t begin = entry.Place & ~kKept;
    const uint64_t size = static_cast<uint32_t>(entry.Start) | (uint64_t{static_cast<uint32_t>(entry.End)} << 32);
    return std::string(kept_.data() + begin, size);
  }
  char prefix[32];
  std::string line(prefix, WritePrefix(entry.Start, entry.End, prefix));
  const std::string_view text(texts_->data() + (entry.Place >> kSizeBits), entry.Place & kMaxSize);
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
      line += '|';
      ++k;
    } else {
      line += text[k];
    }
  }
  return line;
}

void RawLineList::clear() {
  entries_.clear();
  texts_.reset();
  kept_ = PageBuffer();
}

void RawLineList::shrink_to_fit() {
  entries_.shrink_to_fit();
  kept_.shrink_to_fit();
}

size_t RawLineList::MemoryBytes() const {
  return entries_.MemoryBytes() + kept_.MemoryBytes();
}

bool operator==(const RawLineList& lines, const std::vector<std::string>& other) {
  if (lines.size() != other.size()) return false;
  for (size_t i = 0; i < other.size(); ++i)
    if (lines[i] != other[i]) return false;
  return true;
}
