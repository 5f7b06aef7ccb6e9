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

#include "page_memory.h"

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
  bool Eof() const { return pos_ >= end_; }
  // The next line without its line break. The view stays valid while the
  // TextFile lives.
  std::string_view ReadLine();
  // The file's size in bytes when it was read.
  size_t Size() const { return bytes_.size(); }

  // Readers write the cue texts at the front of the file's own bytes, over
  // what they have read: every byte before *Writable() may be written over.
  // That is the end of the line ReadLine gave last (a text written from it
  // may cover it), or its start once HoldLastLine was called (the reader
  // still needs it), until the next ReadLine.
  const size_t* Writable() const { return &writable_; }
  void HoldLastLine() { writable_ = lineStart_; }
  char* Data() { return bytes_.data(); }
  // Hands the file's bytes over; nothing more can be read.
  PageBuffer ReleaseBytes();

 private:
  enum class LineEnd { Undecided, Cr, Lf };

  // Finds the first line break of the file and sets lineEnd_ by it.
  void DecideLineEnd();
  std::string_view ReadCrLine();
  std::string_view ReadLfLine();
  // The text from pos_ up to (not including) at, and pos_ moved past it.
  std::string_view TakeUpTo(size_t at, size_t next);

  PageBuffer bytes_;
  size_t lineStart_ = 0;
  size_t writable_ = 0;
  size_t pos_ = 0;  // first unread byte
  size_t end_ = 0;  // end of the text: the file's end or its first Ctrl-Z
  LineEnd lineEnd_ = LineEnd::Undecided;
};
