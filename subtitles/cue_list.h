// The cue record and the cue list. The list keeps one 16-byte record per cue
// (both times and where its text starts) in one array and every text in one
// shared arena, so a file of a million cues costs a few allocations. A
// reader may write the texts at the front of the file's own bytes while it
// reads them (BeginInPlace), so that a load needs no memory beyond the
// file's. The lookup reads the cues through an index in order of their
// starts, made when it is first needed after the times change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cue_index.h"
#include "page_memory.h"
#include "text_file.h"

// One cue: shown from StartTime to EndTime inclusive, in frames or
// milliseconds. Text joins several display lines with CR LF. When read from
// a CueList, Text views the list's storage and stays valid until the list
// changes.
struct TTimeSpan {
  int32_t StartTime = 0;
  int32_t EndTime = 0;
  std::string_view Text;
};

class CueList {
 public:
  CueList() = default;
  // The records and texts are shared with what keeps them (SharedRecords):
  // a copy would change them under it.
  CueList(const CueList&) = delete;
  CueList& operator=(const CueList&) = delete;
  CueList(CueList&&) = default;
  CueList& operator=(CueList&&) = default;

  size_t size() const { return records_->size(); }
  bool empty() const { return records_->empty(); }

  TTimeSpan operator[](size_t i) const { return {StartTime(i), EndTime(i), Text(i)}; }
  int32_t StartTime(size_t i) const { return (*records_)[i].Start; }
  int32_t EndTime(size_t i) const { return (*records_)[i].End; }
  std::string_view Text(size_t i) const {
    const size_t begin = (*records_)[i].TextBegin;
    const size_t end = i + 1 < records_->size() ? (*records_)[i + 1].TextBegin : TextBytes();
    return std::string_view(TextData() + begin, end - begin);
  }

  // Appends a cue at the end, copying its text. Throws RuntimeError when the
  // list already holds as many cues as the index can number.
  void Append(const TTimeSpan& cue) {
    AppendCue(cue.StartTime, cue.EndTime);
    AppendToLastText(cue.Text);
  }
  // Appends a cue with no text yet. Inline: readers call it for every cue.
  void AppendCue(int32_t start, int32_t end) {
    if (records_->size() >= kMostCues) TooManyCues();
    records_->push_back({start, end, TextBytes()});
    indexStale_ = true;
  }
  void SetEndTime(size_t i, int32_t end) {
    (*records_)[i].End = end;
    indexStale_ = true;
  }
  // Adds text at the end of the last cue's text (the list must not be empty).
  void AppendToLastText(std::string_view more) {
    WriteText(more.size(), more, [&](char* out) { __builtin_memcpy(out, more.data(), more.size()); });
  }
  // Adds size bytes at the end of the last cue's text, made by write(out)
  // from source (the bytes write reads; they may lie in the file that the
  // texts are written over).
  template <typename Write>
  void WriteText(size_t size, std::string_view source, Write write) {
    if (size == 0) return;
    char* out = TextRoom(size, source);
    const char* from = source.data();
    if (from < out + size && out < from + source.size()) {
      // The new text would overwrite its own source: made aside first.
      scratch_.resize(size);
      write(scratch_.data());
      __builtin_memmove(out, scratch_.data(), size);
    } else {
      write(out);
    }
    TextWritten(size);
  }

  // Texts from now on go to the front of base, the bytes of the file a
  // reader is reading, never over what it has not read yet (bounds, which
  // the file moves on as it reads); when a text does not fit, the texts move
  // to a block of their own and stay there. EndInPlace takes the file's
  // bytes over when the texts are still in them. Only an empty list starts
  // writing in place.
  void BeginInPlace(char* base, const ReadLineBounds* bounds);
  bool InPlace() const { return inPlaceBase_ != nullptr; }
  void EndInPlace(PageBuffer file);

  // Makes room for this many cues in all.
  void ReserveCues(size_t count) { records_->reserve(count); }
  // Makes room for bytes of text, so that reading a file of that size does
  // not copy the texts again and again while the arena grows.
  void ReserveText(size_t bytes) {
    if (!InPlace()) arena_->reserve(bytes);
  }

  // The text at a place among the texts (CueIndex::Span).
  std::string_view TextAt(size_t begin, size_t size) const { return std::string_view(TextData() + begin, size); }
  // Where the next text will begin.
  size_t TextEnd() const { return TextBytes(); }
  // Where cue i's text begins among the texts of SharedTexts.
  size_t TextBegin(size_t i) const { return (*records_)[i].TextBegin; }
  // The block holding every text, shared with whoever keeps it beyond the
  // list's next change (once no text is written in place).
  std::shared_ptr<const PageBuffer> SharedTexts() const { return arena_; }

  struct Record {
    int32_t Start;
    int32_t End;
    uint64_t TextBegin;  // offset of the text in arena_; it ends where the next begins
  };
  using Records = PageArray<Record>;
  // The block of every cue's record, shared the same way: a list that is
  // cleared takes a new one, so that what was shared stays as it was.
  std::shared_ptr<const Records> SharedRecords() const { return records_; }

  // Releases every cue with its text.
  void Clear();
  // Bytes held by the list's storage and its index (capacity, not only the
  // part in use).
  size_t MemoryBytes() const;

  // The cues in order of their starts, brought up to date with the times.
  const CueIndex& Index() const {
    if (indexStale_) {
      index_.Build(*this);
      indexStale_ = false;
    }
    return index_;
  }

 private:

  // As many cues as the index can number.
  static constexpr size_t kMostCues = UINT32_MAX;
  [[noreturn]] static void TooManyCues();

  const char* TextData() const { return InPlace() ? inPlaceBase_ : arena_->data(); }
  size_t TextBytes() const { return InPlace() ? inPlaceSize_ : arena_->size(); }
  // Where the next size bytes of text, made from source, go.
  // Inline for the texts written in place, as they mostly are.
  char* TextRoom(size_t size, std::string_view source) {
    if (InPlace()) {
      // Up to the end of the line read last for a text made from it; up to
      // its start for any other.
      const ReadLineBounds bounds = *inPlaceBounds_;
      const auto at = [](const char* p) { return reinterpret_cast<uintptr_t>(p); };
      const bool fromLine = bounds.LineEnd > bounds.LineStart &&
                            at(source.data()) >= at(inPlaceBase_ + bounds.LineStart) &&
                            at(source.data()) + source.size() <= at(inPlaceBase_ + bounds.LineEnd);
      const size_t limit = fromLine ? bounds.LineEnd : bounds.LineStart;
      if (inPlaceSize_ + size <= limit) return inPlaceBase_ + inPlaceSize_;
      LeaveInPlace();
    }
    return ArenaRoom(size);
  }
  // Where the next size bytes of text go in the texts' own block.
  char* ArenaRoom(size_t size);
  void TextWritten(size_t size) {
    if (InPlace())
      inPlaceSize_ += size;
    else
      arena_->resize(arena_->size() + size);
  }
  void LeaveInPlace();

  std::shared_ptr<Records> records_ = std::make_shared<Records>();
  std::shared_ptr<PageBuffer> arena_ = std::make_shared<PageBuffer>();
  char* inPlaceBase_ = nullptr;
  size_t inPlaceSize_ = 0;
  const ReadLineBounds* inPlaceBounds_ = nullptr;
  std::string scratch_;
  mutable CueIndex index_;
  mutable bool indexStale_ = true;
};
