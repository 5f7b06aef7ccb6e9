#include "container_frames.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace quorvex {

int64_t ContainerFrameCount(const std::string& path) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return 0;
  int64_t frames = 0;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
    frames = stream->nb_frames > 0 ? stream->nb_frames : 0;
    break;
  }
  avformat_close_input(&format);
  return frames;
}

}  // namespace quorvex
