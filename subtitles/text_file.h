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
#include <vector>

#include "file_io.h"

class TextFile {
 public:
  // Throws FileOpenError when the file cannot be opened. Reads the first
  // part of the file at once.
  explicit TextFile(const std::string& path);

  // True when no character is left before the end of the file or a Ctrl-Z.
  bool Eof();
  // The next line without its line break. The view stays valid until the
  // next call.
  std::string_view ReadLine();
  // The file's size in bytes when it was opened.
  size_t Size() const { return file_.Size(); }

 private:
  enum class LineEnd { Undecided, Cr, Lf };

  // Reads more of the file behind the unread part, moving the unread part
  // to the front and growing the buffer when it is full. False when nothing
  // more can come.
  bool Fill();
  // Steps over a UTF-8 mark at the start of the file.
  void SkipByteOrderMark();
  // Finds the first line break of the file and sets lineEnd_ by it.
  void DecideLineEnd();
  std::string_view ReadCrLine();
  std::string_view ReadLfLine();
  // The rest of the file as the last line.
  std::string_view RestAsLine();

  InputFile file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;       // first unread byte
  size_t end_ = 0;       // end of the bytes read so far
  bool finished_ = false;  // the end of the file or a Ctrl-Z has been read
  LineEnd lineEnd_ = LineEnd::Undecided;
};
