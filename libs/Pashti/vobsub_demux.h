// Reads an idx/sub pair: the languages the idx declares and, for each, every
// subpicture unit the .sub holds for it, with its time. The .idx is read and
// checked line by line and the .sub's packs are taken apart here, in one
// pass; FFmpeg only decodes the units. A unit is kept as the places of its
// bytes in the .sub, which stays open, and its display times: its bytes are
// read again when its picture is decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "input_file.h"
#include "spu_timing.h"
#include "sub_packets.h"

namespace pashti {

// The .sub as the units are read from it.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const InputFile& file) : file_(file) {}
  uint64_t Size() const override { return file_.Size(); }
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) const override {
    return file_.ReadAt(offset, out, count);
  }

 private:
  const InputFile& file_;
};

struct DemuxedUnit {
  size_t firstPiece = 0;  // in DemuxedSet::pieces
  size_t pieceCount = 0;
  SpuTiming timing;
};

struct DemuxedPacket {
  int64_t timestampMs = 0;
  size_t unit = 0;  // in DemuxedSet::units; entries naming the same position share it
};

struct DemuxedLanguage {
  int index = 0;           // the idx "index:" number
  std::string name;        // the "alt:" name when given, else the "id:" code
  bool isDefault = false;  // the language the idx marks as in use
  std::vector<DemuxedPacket> packets;  // in idx order; entries without a usable unit are left out
};

struct DemuxedSet {
  std::string header;  // the idx header lines (size, palette, ...)
  std::vector<DemuxedLanguage> languages;  // ordered by index
  std::vector<DemuxedUnit> units;          // units whose display times could be read
  std::vector<UnitPiece> pieces;
  std::shared_ptr<const InputFile> sub;    // the .sub, open for reading the units again

  // The unit's bytes, read again from the .sub; empty when it no longer holds them.
  std::vector<uint8_t> UnitBytes(size_t unit) const;
};

// The two files of the set at pathWithoutExt: pathWithoutExt + ".idx" and
// + ".sub", or, where that name does not exist, a file in the same folder
// whose name differs from it only in the case of A-Z (FILM.IDX with
// film.sub). Empty paths when either is missing.
struct SetFiles {
  std::string idx, sub;
};
SetFiles FindSetFiles(const std::string& pathWithoutExt);

// Files that are missing, damaged or do not belong together give no
// languages, or languages whose unreadable units are left out; nothing here
// throws on bad input.
DemuxedSet DemuxVobSub(const std::string& pathWithoutExt);

}  // namespace pashti
