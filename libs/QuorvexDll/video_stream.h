// The movie's video stream in an opened container: the first video track
// that is not a cover picture.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace quorvex {

// Its index, or -1 when there is none; with needDecoder, only a stream FFmpeg
// has a decoder for counts.
inline int FirstVideoStream(const AVFormatContext* format, bool needDecoder = false) {
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
    if (needDecoder && avcodec_find_decoder(stream->codecpar->codec_id) == nullptr) continue;
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace quorvex
