#include "vobsub_demux.h"

#include <algorithm>
#include <numeric>

#include "file_match.h"
#include "idx_index.h"
#include "regular_file.h"
#include "sub_packets.h"

namespace pashti {
namespace {

constexpr uint8_t kFirstSubpictureStream = 0x20;

// The units of one language. Each entry reads from its position up to the
// next position of the same language (or the file's end), so the reads of a
// language never overlap and together stay within the .sub's size; entries
// naming the same position share one unit.
DemuxedLanguage ReadLanguage(const IdxLanguage& lang, const RegularFile& sub) {
  DemuxedLanguage out;
  out.index = lang.index;
  out.name = lang.name;
  const std::vector<IdxEntry>& entries = lang.entries;
  std::vector<size_t> byPos(entries.size());
  std::iota(byPos.begin(), byPos.end(), size_t{0});
  std::stable_sort(byPos.begin(), byPos.end(),
                   [&](size_t a, size_t b) { return entries[a].filepos < entries[b].filepos; });

  std::vector<std::shared_ptr<const std::vector<uint8_t>>> units(entries.size());
  const auto substream = static_cast<uint8_t>(kFirstSubpictureStream + lang.index);
  for (size_t i = 0; i < byPos.size();) {
    const uint64_t pos = entries[byPos[i]].filepos;
    size_t j = i;
    while (j < byPos.size() && entries[byPos[j]].filepos == pos) ++j;
    const uint64_t end = j < byPos.size() ? entries[byPos[j]].filepos : sub.Size();
    std::vector<uint8_t> spu = ReadSpuAt(sub, pos, end, substream);
    if (!spu.empty()) {
      auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(spu));
      for (size_t k = i; k < j; ++k) units[byPos[k]] = shared;
    }
    i = j;
  }
  for (size_t e = 0; e < entries.size(); ++e) {
    if (units[e]) out.packets.push_back({entries[e].timestampMs, std::move(units[e])});
  }
  return out;
}

}  // namespace

SetFiles FindSetFiles(const std::string& pathWithoutExt) {
  SetFiles files;
  files.idx = FindFileIgnoringCase(pathWithoutExt + ".idx");
  files.sub = FindFileIgnoringCase(pathWithoutExt + ".sub");
  if (files.idx.empty() || files.sub.empty()) return {};
  return files;
}

DemuxedSet DemuxVobSub(const std::string& pathWithoutExt) {
  DemuxedSet set;
  const SetFiles files = FindSetFiles(pathWithoutExt);
  if (files.idx.empty()) return set;
  std::optional<IdxIndex> idx = ReadIdxFile(files.idx);
  const RegularFile sub(files.sub);
  if (!idx || !sub.IsOpen()) return set;
  set.header = std::move(idx->header);
  for (const IdxLanguage& lang : idx->languages) {
    DemuxedLanguage read = ReadLanguage(lang, sub);
    read.isDefault = idx->langidx == lang.index;
    set.languages.push_back(std::move(read));
  }
  return set;
}

}  // namespace pashti
