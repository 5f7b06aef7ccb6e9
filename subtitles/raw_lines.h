// The trimmed non-empty lines of the last MicroDVD file, kept without a copy
// of their bytes where the cue list holds them already: a line read as a cue
// and written as such files write it, {start}{end}text, is made again from
// its two numbers and the cue's text (CR LF back to "|": a line never holds
// a CR LF of its own, since one of the two ends it); any other line is kept
// as it was. So the lines cost 16 bytes each beside the cues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "page_memory.h"

class RawLineList {
 public:
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The line as the file held it, trimmed.
  std::string operator[](size_t i) const;

  // Empties the list and makes room for about this many lines.
  void Start(size_t expectedLines);
  // The cue list's texts, which the lines read as cues refer to; given once
  // the texts are all written.
  void SetTexts(std::shared_ptr<const PageBuffer> texts) { texts_ = std::move(texts); }
  // A line read as the cue from start to end (-1: the "{}" of an end left
  // empty), its text from textOffset in the line on, whose text lies at
  // textBegin, textSize in the texts; false when the line cannot be made
  // again from them, so that it is to be kept as it is.
  bool AddCueLine(std::string_view line, size_t textOffset, int32_t start, int32_t end, size_t textBegin,
                  size_t textSize);
  // The same for a line known to begin with "{start}{end}" as WritePrefix
  // writes it, its text right after.
  bool AddUsualCueLine(int32_t start, int32_t end, size_t textBegin, size_t textSize);
  void AddLine(std::string_view line);

  void clear();
  void shrink_to_fit();
  size_t MemoryBytes() const;

 private:
  struct Entry {
    int32_t Start;   // for a kept line: the low half of its size
    int32_t End;     // for a kept line: the high half of its size
    uint64_t Place;  // kKept | begin in kept_, or begin << kSizeBits | size in the cue texts
  };
  static constexpr int kSizeBits = 23;
  static constexpr uint64_t kKept = uint64_t{1} << 63;

  PageArray<Entry> entries_;
  std::shared_ptr<const PageBuffer> texts_;
  PageBuffer kept_;
};

// The same lines in the same order.
bool operator==(const RawLineList& lines, const std::vector<std::string>& other);
