#include "spu_decoder.h"

#include <cstring>
#include <memory>

#include "ffmpeg_ptr.h"

namespace pashti {
namespace {

struct SubtitleGuard {
  AVSubtitle sub{};
  ~SubtitleGuard() { avsubtitle_free(&sub); }
};

ffmpeg_ptr::CodecContext OpenDecoder(const std::string& header) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVD_SUBTITLE);
  if (codec == nullptr) return nullptr;
  ffmpeg_ptr::CodecContext ctx(avcodec_alloc_context3(codec));
  if (!ctx) return nullptr;
  if (!header.empty()) {
    ctx->extradata = static_cast<uint8_t*>(av_mallocz(header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (ctx->extradata == nullptr) return nullptr;
    std::memcpy(ctx->extradata, header.data(), header.size());
    ctx->extradata_size = static_cast<int>(header.size());
  }
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
  return ctx;
}

}  // namespace

std::optional<BgraPicture> DecodeSpu(const std::string& header, const std::vector<uint8_t>& spu) {
  if (spu.empty() || spu.size() > 0x7FFFFFF) return std::nullopt;
  auto ctx = OpenDecoder(header);
  if (!ctx) return std::nullopt;
  ffmpeg_ptr::Packet pkt(av_packet_alloc());
  if (!pkt || av_new_packet(pkt.get(), static_cast<int>(spu.size())) < 0) return std::nullopt;
  std::memcpy(pkt->data, spu.data(), spu.size());

  SubtitleGuard decoded;
  int got = 0;
  if (avcodec_decode_subtitle2(ctx.get(), &decoded.sub, &got, pkt.get()) < 0 || !got) return std::nullopt;

  for (unsigned i = 0; i < decoded.sub.num_rects; ++i) {
    const AVSubtitleRect* r = decoded.sub.rects[i];
    if (r == nullptr || r->type != SUBTITLE_BITMAP) continue;
    if (r->w <= 0 || r->h <= 0 || r->data[0] == nullptr || r->data[1] == nullptr) return std::nullopt;
    const int colours = r->nb_colors < 0 ? 0 : (r->nb_colors > 256 ? 256 : r->nb_colors);
    BgraPicture picture = PaintIndexed(r->data[0], r->linesize[0], r->w, r->h,
                                       reinterpret_cast<const uint32_t*>(r->data[1]), colours, r->x, r->y);
    CropTransparentEdges(picture);
    if (picture.width == 0) return std::nullopt;
    return picture;
  }
  return std::nullopt;
}

}  // namespace pashti
