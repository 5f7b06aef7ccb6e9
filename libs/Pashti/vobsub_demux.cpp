#include "vobsub_demux.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace pashti {
namespace {

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

// Opens the .idx as vobsub, whatever its first line says, and lets FFmpeg
// touch local files only: an .idx never leads it to another protocol.
FormatPtr OpenIdx(const std::string& idxPath) {
  const AVInputFormat* vobsub = av_find_input_format("vobsub");
  if (vobsub == nullptr) return nullptr;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* ctx = nullptr;
  const std::string url = "file:" + idxPath;
  const int err = avformat_open_input(&ctx, url.c_str(), vobsub, &options);
  av_dict_free(&options);
  if (err < 0) return nullptr;  // avformat_open_input frees ctx on failure
  return FormatPtr(ctx);
}

std::string MetadataValue(const AVStream* st, const char* key) {
  const AVDictionaryEntry* e = av_dict_get(st->metadata, key, nullptr, 0);
  return e && e->value ? e->value : "";
}

}  // namespace

size_t CountIdxTimestamps(const std::string& idxPath) {
  static constexpr char kKey[] = "timestamp:";
  constexpr size_t kKeyLen = sizeof(kKey) - 1;
  std::ifstream in(idxPath, std::ios::binary);
  if (!in) return 0;
  size_t count = 0;
  std::string window;  // the tail of the previous chunk plus the next chunk
  std::vector<char> chunk(1 << 16);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) break;
    window.append(chunk.data(), got);
    for (size_t at = window.find(kKey); at != std::string::npos; at = window.find(kKey, at + kKeyLen)) ++count;
    // Keep the last kKeyLen - 1 bytes: a key split over two chunks is found
    // once, and one found already is never kept whole.
    window.erase(0, window.size() > kKeyLen - 1 ? window.size() - (kKeyLen - 1) : 0);
  }
  return count;
}

DemuxedSet DemuxVobSub(const std::string& pathWithoutExt) {
  DemuxedSet set;
  const std::string idxPath = pathWithoutExt + ".idx";
  FormatPtr ctx = OpenIdx(idxPath);
  if (!ctx || ctx->nb_streams == 0) return set;

  // Streams by idx index; an index split over several runs of timestamp
  // lines may come as several streams, which are merged here.
  std::map<int, DemuxedLanguage> byIndex;
  std::vector<DemuxedLanguage*> ofStream(ctx->nb_streams, nullptr);
  for (unsigned i = 0; i < ctx->nb_streams; ++i) {
    const AVStream* st = ctx->streams[i];
    if (st->codecpar->codec_id != AV_CODEC_ID_DVD_SUBTITLE) continue;
    if (set.header.empty() && st->codecpar->extradata_size > 0) {
      set.header.assign(reinterpret_cast<const char*>(st->codecpar->extradata),
                        static_cast<size_t>(st->codecpar->extradata_size));
    }
    DemuxedLanguage& lang = byIndex[st->id];
    if (lang.name.empty()) {
      lang.index = st->id;
      const std::string alt = MetadataValue(st, "title");
      lang.name = alt.empty() ? MetadataValue(st, "language") : alt;
    }
    lang.isDefault = lang.isDefault || (st->disposition & AV_DISPOSITION_DEFAULT) != 0;
    ofStream[i] = &lang;
  }

  // Every read takes one idx entry, whether its packet can be read or not,
  // so the reads stop after as many entries as the idx can hold.
  std::unique_ptr<AVPacket, PacketFree> pkt(av_packet_alloc());
  if (!pkt) return {};
  const size_t entries = CountIdxTimestamps(idxPath);
  for (size_t n = 0; n < entries; ++n) {
    const int err = av_read_frame(ctx.get(), pkt.get());
    if (err == AVERROR(ENOMEM)) return {};
    if (err < 0) continue;  // unreadable packet (truncated .sub): left out
    const int si = pkt->stream_index;
    if (si >= 0 && static_cast<unsigned>(si) < ofStream.size() && ofStream[si] && pkt->size > 0 &&
        pkt->pts != AV_NOPTS_VALUE) {
      SpuPacket sp;
      sp.timestampMs = av_rescale_q(pkt->pts, ctx->streams[si]->time_base, AVRational{1, 1000});
      sp.data.assign(pkt->data, pkt->data + pkt->size);
      ofStream[si]->packets.push_back(std::move(sp));
    }
    av_packet_unref(pkt.get());
  }

  for (auto& [index, lang] : byIndex) set.languages.push_back(std::move(lang));
  return set;
}

}  // namespace pashti
