// Reads an idx/sub pair: the languages the idx declares and, for each, every
// subpicture unit the .sub holds for it, with its time. The .idx is read and
// checked line by line and the .sub's packs are taken apart here; FFmpeg only
// decodes the units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pashti {

struct SpuPacket {
  int64_t timestampMs = 0;
  // The reassembled subpicture unit; shared by the entries that name the same position.
  std::shared_ptr<const std::vector<uint8_t>> data;
};

struct DemuxedLanguage {
  int index = 0;           // the idx "index:" number
  std::string name;        // the "alt:" name when given, else the "id:" code
  bool isDefault = false;  // the language the idx marks as in use
  std::vector<SpuPacket> packets;  // in idx order; entries without a whole unit are left out
};

struct DemuxedSet {
  std::string header;  // the idx header lines (size, palette, ...) handed to the decoder
  std::vector<DemuxedLanguage> languages;  // ordered by index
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
