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

class TextFile {
 public:
  // Reads the whole file at once through InputFile: throws FileOpenError
  // when it cannot be opened (missing, unreadable, or no regular file).
  explicit TextFile(const std::string& path);
  // The same rules over a file's bytes read before.
  static TextFile OfBytes(std::string bytes);

  // True when no character is left before the end of the file or a Ctrl-Z.
  bool Eof() const { return pos_ >= end_; }
  // The next line without its line break. The view stays valid while the
  // TextFile lives.
  std::string_view ReadLine();
  // The file's size in bytes when it was read.
  size_t Size() const { return bytes_.size(); }

 private:
  enum class LineEnd { Undecided, Cr, Lf };
  struct FromBytes {};
  TextFile(std::string bytes, FromBytes);

  // Finds the first line break of the file and sets lineEnd_ by it.
  void DecideLineEnd();
  std::string_view ReadCrLine();
  std::string_view ReadLfLine();
  // The text from pos_ up to (not including) at, and pos_ moved past it.
  std::string_view TakeUpTo(size_t at, size_t next);

  std::string bytes_;
  size_t pos_ = 0;  // first unread byte
  size_t end_ = 0;  // end of the text: the file's end or its first Ctrl-Z
  LineEnd lineEnd_ = LineEnd::Undecided;
};
