// The one way the program writes a file: the bytes go to a new file made
// beside the target, which Commit renames onto it. A failure at any point
// leaves whatever was there as it was and removes the new file; a reader
// never sees a half-written file.
#pragma once

#include <cstddef>
#include <string>

class ReplacementFile {
 public:
  enum class Kind {
    // A file of the program's own (the temporary copy "tmpsub"): a link at
    // its name is replaced by the new file, never followed, so nothing the
    // link points at is ever written; the new file is private to the user.
    Scratch,
    // A file the user may have placed or linked (set.ini): a link is
    // followed and the file it names is replaced, the link stays; the file
    // keeps its permissions; a file the user may not write stays as it is;
    // the bytes reach the disk before the rename.
    UserFile,
  };

  // Throws FileCreateError ("Cannot create file <path>") when the new file
  // cannot be made (or, for a UserFile, when the file may not be written).
  ReplacementFile(const std::string& path, Kind kind);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Writes every byte; throws WriteError ("Unable to write to <path>") when
  // the system refuses.
  void Write(const void* data, size_t count);
  // Closes the new file and puts it in place of the target; throws
  // WriteError when its bytes could not be written out, FileCreateError
  // when it cannot be put in place.
  void Commit();

 private:
  int fd_ = -1;
  std::string path_;     // as given, for the messages
  std::string target_;   // the name the new file is renamed onto
  std::string newPath_;  // the new file until it is renamed onto target_
  Kind kind_;
  unsigned mode_ = 0;    // permissions to give the new file (UserFile); 0: as made
};
