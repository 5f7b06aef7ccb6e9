// Reads the text of an .idx file: the header lines the decoder needs, and for
// each language the times and .sub positions of its pictures. Every line is
// checked here, so nothing beyond what a .sub can carry is ever taken:
// languages are the 32 subpicture substreams 0x20 + index, index 0 to 31.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pashti {

// Substreams 0x20 to 0x3F carry subpictures: indexes 0 to 31.
inline constexpr int kMaxLanguages = 32;
// Longest line kept; the rest of a longer line is ignored.
inline constexpr size_t kMaxIdxLine = 4096;
// Most header text kept for the decoder (size, palette and the like).
inline constexpr size_t kMaxIdxHeader = 65536;
// Most pictures taken from one index, all languages together: a film's set
// has a few thousand; the lines past this are ignored.
inline constexpr size_t kMaxIdxEntries = size_t{1} << 20;

struct IdxEntry {
  int64_t timestampMs = 0;  // "timestamp:" plus the "delay:" in force
  uint64_t filepos = 0;     // where its packs start in the .sub
};

struct IdxLanguage {
  int index = 0;     // the "index:" number, 0 to 31
  std::string name;  // "alt:" name when given, else the "id:" code
  std::vector<IdxEntry> entries;  // in idx order
};

struct IdxIndex {
  std::string header;                   // header lines, each ending in '\n'
  std::vector<IdxLanguage> languages;   // ordered by index; each has entries
  std::optional<int> langidx;           // "langidx:" when it names a language here
};

// Takes the lines of an .idx one by one (without their line ends).
class IdxReader {
 public:
  IdxReader();
  void AddLine(std::string_view line);
  IdxIndex Finish();

 private:
  void StartLanguage(std::string_view rest);
  void AddTimestamp(std::string_view rest);

  IdxIndex index_;
  std::vector<IdxLanguage> byIndex_;  // kMaxLanguages slots
  bool headerDone_ = false;
  int current_ = -1;     // index of the last "id:" line; -1: none or not usable
  std::string id_;       // its code
  std::string alt_;      // the "alt:" given after it
  int64_t delayMs_ = 0;
  size_t entries_ = 0;
  std::optional<long long> langidx_;
};

// Reads the whole text (lines end at CR, LF or CR LF).
IdxIndex ParseIdx(std::string_view text);

// Reads the file at path; empty when it cannot be read or is not a regular
// file (a FIFO or a device named .idx is never opened for reading).
std::optional<IdxIndex> ReadIdxFile(const std::string& path);

}  // namespace pashti
