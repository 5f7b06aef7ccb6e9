// A text file read line by line as 8-bit text. A UTF-8 byte-order mark at
// the very start is not part of the first line. The file's first line break
// decides how lines end:
// - a CR first (with or without an LF after it): a line ends at CR, and an LF
//   right after the CR is consumed with it; a lone LF stays in the line;
// - a lone LF first: a line ends at LF, a CR right before that LF is dropped
//   with it; a lone CR stays in the line.
// The character 26 (Ctrl-Z) ends the file; lines may be of any length;
// reading at the end gives the empty line.
#pragma once

#include <string>
#include <string_view>

#include "byte_scan.h"
#include "page_memory.h"

// The line a TextFile gave last, as offsets in its bytes: what lies before
// LineStart has been read and may be written over; the line itself may be
// written over only by a text made from it (up to LineEnd), and not at all
// once held.
struct ReadLineBounds {
  size_t LineStart = 0;
  size_t LineEnd = 0;
};

// The whole file, read once through InputFile into memory of its own: throws
// FileOpenError when it cannot be opened (missing, unreadable, or no regular
// file), RuntimeError on a read error.
PageBuffer ReadFileBytes(const std::string& path);

class TextFile {
 public:
  explicit TextFile(const std::string& path);
  // The same rules over a file's bytes read before.
  explicit TextFile(PageBuffer bytes);
  static TextFile OfBytes(std::string_view bytes);

  // True when no character is left before the end of the file or a Ctrl-Z.
  // The Ctrl-Z is looked for line by line: what lies before pos_ holds none.
  bool Eof() const { return pos_ >= end_ || bytes_.data()[pos_] == kCtrlZ; }
  // The next line without its line break. The view stays valid while the
  // TextFile lives.
  std::string_view ReadLine() {
    if (lineEnd_ == LineEnd::Undecided) DecideLineEnd();
    return lineEnd_ == LineEnd::Lf ? ReadLfLine() : ReadCrLine();
  }
  // The file's size in bytes when it was read.
  size_t Size() const { return bytes_.size(); }

  // Readers write the cue texts at the front of the file's own bytes, over
  // what they have read (see ReadLineBounds). HoldLastLine keeps the last
  // line whole until the next ReadLine: the reader still needs it.
  const ReadLineBounds* Bounds() const { return &bounds_; }
  void HoldLastLine() { bounds_.LineEnd = bounds_.LineStart; }
  char* Data() { return bytes_.data(); }
  // Hands the file's bytes over; nothing more can be read.
  PageBuffer ReleaseBytes();

 private:
  enum class LineEnd { Undecided, Cr, Lf };

  // Finds the first line break of the file and sets lineEnd_ by it.
  void DecideLineEnd();
  // The place of the first line break or Ctrl-Z from pos_ on; a Ctrl-Z
  // found there becomes the end of the text.
  size_t FindBreak(char lineBreak) {
    const char* data = bytes_.data();
    const size_t at = pos_ + byte_scan::FindEither(data + pos_, end_ - pos_, lineBreak, kCtrlZ);
    if (at < end_ && data[at] == kCtrlZ) end_ = at;
    return at;
  }
  std::string_view ReadCrLine() {
    const char* data = bytes_.data();
    const size_t crAt = FindBreak('\r');
    if (crAt >= end_) return TakeUpTo(end_, end_);
    const size_t next = crAt + 1 < end_ && data[crAt + 1] == '\n' ? crAt + 2 : crAt + 1;
    return TakeUpTo(crAt, next);
  }
  std::string_view ReadLfLine() {
    const char* data = bytes_.data();
    const size_t lfAt = FindBreak('\n');
    if (lfAt >= end_) return TakeUpTo(end_, end_);
    const size_t lineEnd = lfAt > pos_ && data[lfAt - 1] == '\r' ? lfAt - 1 : lfAt;
    return TakeUpTo(lineEnd, lfAt + 1);
  }
  // The text from pos_ up to (not including) at, and pos_ moved past it.
  std::string_view TakeUpTo(size_t at, size_t next) {
    const std::string_view line(bytes_.data() + pos_, at - pos_);
    bounds_ = {pos_, at};
    pos_ = next;
    return line;
  }

  PageBuffer bytes_;
  ReadLineBounds bounds_;
  size_t pos_ = 0;  // first unread byte
  size_t end_ = 0;  // end of the text: the file's end, or its first Ctrl-Z once met
  static constexpr char kCtrlZ = 26;
  LineEnd lineEnd_ = LineEnd::Undecided;
};
