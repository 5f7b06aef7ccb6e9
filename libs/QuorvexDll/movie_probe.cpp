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

bool ReadsAPacketOf(AVFormatContext* format, int video) {
  const ffmpeg_ptr::Packet packet(av_packet_alloc());
  if (!packet) return false;
  for (int n = 0; n < kPacketsToRead && av_read_frame(format, packet.get()) >= 0; ++n) {
    const bool found = packet->stream_index == video && packet->size > 0;
    av_packet_unref(packet.get());
    if (found) return true;
  }
  return false;
}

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

}  // namespace

bool HoldsPlayableVideo(const std::string& path) {
  const SilentLog silent;
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return false;
  const ffmpeg_ptr::FormatInput format(opened);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return false;
  const int video = FirstVideoStream(format.get(), /*needDecoder=*/true);
  return video >= 0 && ReadsAPacketOf(format.get(), video);
}

}  // namespace quorvex
