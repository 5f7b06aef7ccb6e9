// Reads an idx/sub pair with FFmpeg's vobsub demuxer: the languages the idx
// declares and, for each, every subpicture packet with its time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pashti {

struct SpuPacket {
  int64_t timestampMs = 0;
  std::vector<uint8_t> data;  // the reassembled subpicture unit
};

struct DemuxedLanguage {
  int index = 0;           // the idx "index:" number
  std::string name;        // the "alt:" name when given, else the "id:" code
  bool isDefault = false;  // the language the idx marks as in use
  std::vector<SpuPacket> packets;
};

struct DemuxedSet {
  std::string header;  // the idx header lines (size, palette, ...) handed to the decoder
  std::vector<DemuxedLanguage> languages;  // ordered by index
};

// Opens pathWithoutExt + ".idx" and + ".sub". Files that are missing,
// damaged or do not belong together give no languages, or languages whose
// unreadable packets are left out; nothing here throws on bad input.
DemuxedSet DemuxVobSub(const std::string& pathWithoutExt);

// Number of "timestamp:" entries an idx file can hold at most: an upper
// bound for the packets to read. Counted on the raw bytes, in chunks.
size_t CountIdxTimestamps(const std::string& idxPath);

}  // namespace pashti
