#include "movie_probe.h"

#include "ffmpeg_ptr.h"
#include "video_stream.h"

extern "C" {
#include <libavutil/log.h>
}

namespace quorvex {
namespace {

// Packets read at most to meet the first one of the video stream.
constexpr int kPacketsToRead = 4096;

// FFmpeg reports what it does not understand in a file; a file that is no
// movie is the caller's to explain, so the probe runs silent.
class SilentLog {
 public:
  SilentLog() : level_(av_log_get_level()) { av_log_set_level(AV_LOG_QUIET); }
  ~SilentLog() { av_log_set_level(level_); }
  SilentLog(const SilentLog&) = delete;
  SilentLog& operator=(const SilentLog&) = delete;

 private:
  int level_;
};

// What the first packets tell: whether the decodable video stream has a
// packet, and the decode time of the first packet of the stream whose frames
// are counted (read only when it is wanted).
struct Head {
  bool videoPacket = false;
  std::optional<int64_t> firstDts;
};

Head ReadHead(AVFormatContext* format, int video, int counted, bool wantDts, AVPacket* packet) {
  Head head;
  for (int n = 0; n < kPacketsToRead && av_read_frame(format, packet) >= 0; ++n) {
    if (packet->stream_index == video && packet->size > 0) head.videoPacket = true;
    if (wantDts && !head.firstDts && packet->stream_index == counted && packet->dts != AV_NOPTS_VALUE)
      head.firstDts = packet->dts;
    av_packet_unref(packet);
    if (head.videoPacket && (!wantDts || head.firstDts)) break;
  }
  return head;
}

}  // namespace

MovieProbe ProbeMovieFile(const std::string& path) {
  const SilentLog silent;
  MovieProbe probe;
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return probe;
  const ffmpeg_ptr::FormatInput format(opened);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return probe;
  const int video = FirstVideoStream(format.get(), /*needDecoder=*/true);
  if (video < 0) return probe;
  const ffmpeg_ptr::Packet packet(av_packet_alloc());
  if (!packet) return probe;
  // The frames are counted on the first video stream, decodable or not.
  const int counted = FirstVideoStream(format.get());
  const int64_t count = format->streams[counted]->nb_frames;
  const Head head = ReadHead(format.get(), video, counted, /*wantDts=*/count <= 0, packet.get());
  probe.playable = head.videoPacket;
  if (probe.playable) probe.frames = ContainerFramesOf(format.get(), counted, head.firstDts, packet.get());
  return probe;
}

}  // namespace quorvex
