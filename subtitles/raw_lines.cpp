/*
 * Each line is stored one of two ways. A line read as a cue joins a run, where consecutive lines
 * map to consecutive cues, and is rebuilt from the records and texts that SetCues shares. Any
 * other line's bytes go to keptBytes_, with its line number in kept_. Both lists stay sorted by
 * line because lines_ only grows. operator[] searches the runs first, then the kept lines.
 */
#include "raw_lines.h"

#include <algorithm>
#include <charconv>

namespace {

// "{start}{end}" as such files write it: no leading zeros, "{}" for -1.
size_t WritePrefix(int32_t start, int32_t end, char* out) {
  char* at = out;
  *at++ = '{';
  // 32 bytes fit two 11-character int32 values and four braces; start 100, end -1 gives "{100}{}",
  // length 7.
  at = std::to_chars(at, out + 32, start).ptr;
  *at++ = '}';
  *at++ = '{';
  if (end != -1) at = std::to_chars(at, out + 32, end).ptr;
  *at++ = '}';
  return static_cast<size_t>(at - out);
}

}  // namespace

void RawLineList::Start() { clear(); }

bool RawLineList::AddCueLine(std::string_view line, size_t textOffset, int32_t start, int32_t end, size_t cue) {
  char prefix[32];
  const size_t length = WritePrefix(start, end, prefix);
  // The line must begin with exactly the rewritten prefix, so "{07}{9}x" fails and is kept whole.
  if (textOffset != length || line.substr(0, length) != std::string_view(prefix, length)) return false;
  AddUsualCueLine(cue, end == -1);
  return true;
}

void RawLineList::StartRun(size_t cue, bool openEnd) {
  runs_.push_back({lines_, static_cast<uint32_t>(cue), 1, openEnd});
  ++lines_;
}

void RawLineList::AddLine(std::string_view line) {
  kept_.push_back({lines_, keptBytes_.size()});
  keptBytes_.append(line.data(), line.size());
  ++lines_;
}

std::string RawLineList::operator[](size_t i) const {
  // The last run that starts at or before line i.
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), i,
                                    [](size_t line, const Run& r) { return line < r.FirstLine; });
  if (run != runs_.begin() && i < std::prev(run)->FirstLine + std::prev(run)->Count) {
    const Run& r = *std::prev(run);
    const size_t cue = r.FirstCue + (i - r.FirstLine);
    const CueList::Records& records = *records_;
    const size_t begin = records[cue].TextBegin;
    // A cue's text ends where the next cue's begins; the last cue's text ends at the end of the
    // text buffer.
    const size_t end = cue + 1 < records.size() ? records[cue + 1].TextBegin : texts_->size();
    char prefix[32];
    // An open-ended run writes "{}" whatever End holds, since the load later fills End with the
    // next start.
    std::string line(prefix, WritePrefix(records[cue].Start, r.OpenEnd ? -1 : records[cue].End, prefix));
    const std::string_view text(texts_->data() + begin, end - begin);
    // Each CR LF pair becomes "|"; a lone CR is copied as it is.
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
  // Otherwise a kept line: the one numbered i.
  size_t low = 0;
  size_t high = kept_.size();
  while (high - low > 1) {
    const size_t middle = (low + high) / 2;
    if (kept_[middle].Line <= i) low = middle; else high = middle;
  }
  const size_t begin = kept_[low].Begin;
  const size_t end = low + 1 < kept_.size() ? kept_[low + 1].Begin : keptBytes_.size();
  return std::string(keptBytes_.data() + begin, end - begin);
}

void RawLineList::clear() {
  lines_ = 0;
  // Swapping with an empty vector frees the capacity, which clear() would keep.
  std::vector<Run>().swap(runs_);
  kept_.clear();
  keptBytes_ = PageBuffer();
  records_.reset();
  texts_.reset();
}

void RawLineList::shrink_to_fit() {
  runs_.shrink_to_fit();
  kept_.shrink_to_fit();
  keptBytes_.shrink_to_fit();
}

size_t RawLineList::MemoryBytes() const {
  return runs_.capacity() * sizeof(Run) + kept_.MemoryBytes() + keptBytes_.MemoryBytes();
}

bool operator==(const RawLineList& lines, const std::vector<std::string>& other) {
  if (lines.size() != other.size()) return false;
  for (size_t i = 0; i < other.size(); ++i)
    if (lines[i] != other[i]) return false;
  return true;
}
