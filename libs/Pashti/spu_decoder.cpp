/*
 * Decodes one subpicture unit through FFmpeg with a fresh dvdsub decoder that is given the idx
 * header as extradata. The unit's display area is first cut in a copy to the row limit, so the
 * caller's bytes stay unchanged. The first bitmap rectangle then becomes the kept picture,
 * together with its visible box, or the call fails.
 */
#include "spu_decoder.h"

#include <cstring>
#include <memory>

#include "ffmpeg_ptr.h"
#include "spu_control.h"

namespace pashti {
namespace {

ffmpeg_ptr::CodecContext OpenDecoder(const std::string& header) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVD_SUBTITLE);
  if (codec == nullptr) return nullptr;
  ffmpeg_ptr::CodecContext ctx(avcodec_alloc_context3(codec));
  if (!ctx) return nullptr;
  if (!header.empty()) {
    // The extradata is allocated with zeroed padding past its end, as FFmpeg expects of extradata
    // buffers.
    ctx->extradata = static_cast<uint8_t*>(av_mallocz(header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (ctx->extradata == nullptr) return nullptr;
    std::memcpy(ctx->extradata, header.data(), header.size());
    ctx->extradata_size = static_cast<int>(header.size());
  }
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
  return ctx;
}

}  // namespace

void LimitAreaRows(std::vector<uint8_t>& spu, int maxRows) {
  if (maxRows < 1) return;
  uint8_t* data = spu.data();
  const size_t size = spu.size();
  ForEachSpuCommand(data, size, [&](const SpuCommand& c) {
    if ((c.code != 0x05 && c.code != 0x85) || c.args + 6 > size) return;
    // x1, x2, y1, y2: four 12-bit numbers; the area is rows y1 to y2.
    uint8_t* a = data + c.args;
    // Bytes a[3] to a[5] hold y1 in their first 12 bits and y2 in their last 12: for 01 00 1F, y1
    // = 16 and y2 = 31.
    const int y1 = (a[3] << 4) | (a[4] >> 4);
    const int y2 = ((a[4] & 0x0F) << 8) | a[5];
    if (y2 - y1 + 1 <= maxRows) return;
    // For y1 = 16 and maxRows = 10 the last row becomes 25; it is written into y2's 12 bits,
    // keeping y1's low nibble in the top of a[4].
    const int cut = y1 + maxRows - 1;
    a[4] = static_cast<uint8_t>((a[4] & 0xF0) | ((cut >> 8) & 0x0F));
    a[5] = static_cast<uint8_t>(cut);
  });
}

// avsubtitle_free releases the rectangles but not the AVSubtitle itself, which was made with new.
void DecodedSpu::Free::operator()(AVSubtitle* sub) const {
  avsubtitle_free(sub);
  delete sub;
}

DecodedSpu::DecodedSpu() = default;
DecodedSpu::~DecodedSpu() = default;

void DecodedSpu::Reset() {
  decoded_.reset();
  picture_ = IndexedPicture();
  box_ = PictureBox();
}

bool DecodedSpu::Decode(const std::string& header, const std::vector<uint8_t>& spu, PictureSize limit) {
  Reset();
  // The upper bound keeps the size passed to av_new_packet as an int in range.
  if (spu.empty() || spu.size() > 0x7FFFFFF) return false;
  auto ctx = OpenDecoder(header);
  if (!ctx) return false;
  std::vector<uint8_t> limited = spu;
  LimitAreaRows(limited, limit.height);
  ffmpeg_ptr::Packet pkt(av_packet_alloc());
  if (!pkt || av_new_packet(pkt.get(), static_cast<int>(limited.size())) < 0) return false;
  std::memcpy(pkt->data, limited.data(), limited.size());

  std::unique_ptr<AVSubtitle, Free> decoded(new AVSubtitle{});
  int got = 0;
  // A failed decode, or one that yields no subtitle, keeps nothing, since Reset has already
  // cleared the state.
  if (avcodec_decode_subtitle2(ctx.get(), decoded.get(), &got, pkt.get()) < 0 || !got) return false;
  for (unsigned i = 0; i < decoded->num_rects; ++i) {
    const AVSubtitleRect* r = decoded->rects[i];
    if (r == nullptr || r->type != SUBTITLE_BITMAP) continue;
    if (r->w <= 0 || r->h <= 0 || r->data[0] == nullptr || r->data[1] == nullptr) return false;
    // The colour count is clamped to 0 to 256 entries.
    const int colours = r->nb_colors < 0 ? 0 : (r->nb_colors > 256 ? 256 : r->nb_colors);
    const IndexedPicture picture{r->data[0], r->linesize[0], r->w, r->h,
                                 reinterpret_cast<const uint32_t*>(r->data[1]), colours, r->x, r->y};
    const PictureBox box = VisibleBox(picture, limit.width, limit.height);
    if (box.Empty()) return false;
    // decoded_ owns the pixel and palette buffers that picture_ points into, so it must live as
    // long as picture_ is used.
    decoded_ = std::move(decoded);
    picture_ = picture;
    box_ = box;
    return true;
  }
  return false;
}

}  // namespace pashti
