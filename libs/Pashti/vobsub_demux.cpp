#include "vobsub_demux.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "file_match.h"
#include "idx_index.h"

namespace pashti {
namespace {

constexpr uint8_t kFirstSubpictureStream = 0x20;

// Sorts (position, entry) pairs by position, equal positions keeping their
// order: a byte of the position at a time from the lowest, skipping the bytes
// all positions share (two or three passes for a .sub of a few GB), so that
// even the largest index sorts in a few passes over it. One pass counts the
// values of every byte at once.
void SortByPosition(std::vector<std::pair<uint64_t, size_t>>& items) {
  if (items.empty()) return;
  std::vector<std::array<size_t, 256>> start(8);
  for (auto& counts : start) counts.fill(0);
  for (const auto& item : items) {
    for (int b = 0; b < 8; ++b) ++start[b][(item.first >> (8 * b)) & 0xFF];
  }
  std::vector<std::pair<uint64_t, size_t>> scratch(items.size());
  for (int b = 0; b < 8; ++b) {
    std::array<size_t, 256>& at = start[static_cast<size_t>(b)];
    if (at[(items.front().first >> (8 * b)) & 0xFF] == items.size()) continue;  // all share this byte
    size_t sum = 0;
    for (size_t& s : at) sum += std::exchange(s, sum);
    for (const auto& item : items) scratch[at[(item.first >> (8 * b)) & 0xFF]++] = item;
    items.swap(scratch);
  }
}

// Where each entry of a language finds its unit: one request for each
// position the language names, reaching up to its next position (or the
// file's end), so the requests of a language never overlap; entries naming
// the same position share the request.
std::vector<uint32_t> AddRequests(const IdxLanguage& lang, uint64_t fileSize, std::vector<UnitRequest>& requests) {
  const std::vector<IdxEntry>& entries = lang.entries;
  // (position, entry) pairs in position order; an index in time order is
  // usually in position order already.
  std::vector<std::pair<uint64_t, size_t>> byPos(entries.size());
  for (size_t e = 0; e < entries.size(); ++e) byPos[e] = {entries[e].filepos, e};
  if (!std::is_sorted(byPos.begin(), byPos.end())) SortByPosition(byPos);
  std::vector<uint32_t> requestOf(entries.size());  // an index has at most kMaxIdxEntries
  const auto substream = static_cast<uint8_t>(kFirstSubpictureStream + lang.index);
  for (size_t i = 0; i < byPos.size();) {
    const uint64_t pos = byPos[i].first;
    size_t j = i;
    while (j < byPos.size() && byPos[j].first == pos) ++j;
    uint64_t end = j < byPos.size() ? byPos[j].first : fileSize;
    end = std::min({end, fileSize, pos + std::min(kMaxSpuSpan, UINT64_MAX - pos)});
    for (size_t k = i; k < j; ++k) requestOf[byPos[k].second] = static_cast<uint32_t>(requests.size());
    requests.push_back({pos, end, substream});
    i = j;
  }
  return requestOf;
}

}  // namespace

SetFiles FindSetFiles(const std::string& pathWithoutExt) {
  SetFiles files;
  files.idx = FindFileIgnoringCase(pathWithoutExt + ".idx");
  files.sub = FindFileIgnoringCase(pathWithoutExt + ".sub");
  if (files.idx.empty() || files.sub.empty()) return {};
  return files;
}

std::vector<uint8_t> DemuxedSet::UnitBytes(size_t unit) const {
  if (!sub || unit >= units.size()) return {};
  const DemuxedUnit& u = units[unit];
  return RebuildUnit(FileSource(*sub), std::span<const UnitPiece>(pieces).subspan(u.firstPiece, u.pieceCount));
}

DemuxedSet DemuxVobSub(const std::string& pathWithoutExt) {
  DemuxedSet set;
  const SetFiles files = FindSetFiles(pathWithoutExt);
  if (files.idx.empty()) return set;
  std::optional<IdxIndex> idx = ReadIdxFile(files.idx);
  auto sub = std::make_shared<const InputFile>(files.sub, std::nothrow);
  if (!idx || !sub->IsOpen()) return set;
  set.header = std::move(idx->header);

  std::vector<UnitRequest> requests;
  std::vector<std::vector<uint32_t>> requestOf;  // by language, by entry
  for (const IdxLanguage& lang : idx->languages) requestOf.push_back(AddRequests(lang, sub->Size(), requests));
  // The unit of each request, as a number in set.units; none for requests
  // whose unit was not found or whose display times cannot be read.
  constexpr size_t kNone = SIZE_MAX;
  std::vector<size_t> unitOf(requests.size(), kNone);
  GatherUnits(FileSource(*sub), requests,
              [&](size_t request, const std::vector<uint8_t>& unit, const std::vector<UnitPiece>& pieces) {
                const auto timing = ReadSpuTiming(unit.data(), unit.size());
                if (!timing) return;  // no usable control sequence: never shown
                unitOf[request] = set.units.size();
                set.units.push_back({set.pieces.size(), pieces.size(), *timing});
                set.pieces.insert(set.pieces.end(), pieces.begin(), pieces.end());
              });

  for (size_t l = 0; l < idx->languages.size(); ++l) {
    const IdxLanguage& lang = idx->languages[l];
    DemuxedLanguage out;
    out.index = lang.index;
    out.name = lang.name;
    out.isDefault = idx->langidx == lang.index;
    out.packets.reserve(lang.entries.size());
    for (size_t e = 0; e < lang.entries.size(); ++e) {
      const size_t unit = unitOf[requestOf[l][e]];
      if (unit != kNone) out.packets.push_back({lang.entries[e].timestampMs, unit});
    }
    set.languages.push_back(std::move(out));
  }
  set.sub = std::move(sub);
  return set;
}

}  // namespace pashti
