#include "container_frames.h"

#include <algorithm>
#include <cmath>

#include "ffmpeg_ptr.h"
#include "video_stream.h"

namespace quorvex {
namespace {

// How far from the end of the file the last video packet is looked for at
// first, and at most.
constexpr int64_t kFirstTailBytes = 256 * 1024;
constexpr int64_t kLongestTailBytes = 16 * 1024 * 1024;
// Packets read from the start at most to find the first video packet.
constexpr int kHeadPackets = 4096;
// A picture starting later than this after the sound is taken for a broken
// or wrapped clock rather than a lead.
constexpr double kLongestLeadSeconds = 60;

// The decode time of the first video packet from where the file is read now.
std::optional<int64_t> FirstVideoTimestamp(AVFormatContext* format, int video, AVPacket* packet) {
  for (int n = 0; n < kHeadPackets && av_read_frame(format, packet) >= 0; ++n) {
    const bool found = packet->stream_index == video && packet->dts != AV_NOPTS_VALUE;
    const int64_t dts = packet->dts;
    av_packet_unref(packet);
    if (found) return dts;
  }
  return std::nullopt;
}

// The latest decode time of the video packets near the end of the file: each
// frame is one packet, so the last frame's decode time is the largest there.
std::optional<int64_t> LastVideoTimestamp(AVFormatContext* format, int video, AVPacket* packet) {
  const int64_t size = avio_size(format->pb);
  if (size <= 0) return std::nullopt;
  for (int64_t tail = kFirstTailBytes; tail <= kLongestTailBytes; tail *= 4) {
    const int64_t from = std::max<int64_t>(0, size - tail);
    if (av_seek_frame(format, -1, from, AVSEEK_FLAG_BYTE) < 0) return std::nullopt;
    std::optional<int64_t> last;
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == video && packet->dts != AV_NOPTS_VALUE) {
        last = last ? std::max(*last, packet->dts) : packet->dts;
      }
      av_packet_unref(packet);
    }
    if (last || from == 0) return last;
  }
  return std::nullopt;
}

std::optional<double> SpanFrom(AVFormatContext* format, int video, int64_t firstDts, AVPacket* packet) {
  const std::optional<int64_t> last = LastVideoTimestamp(format, video, packet);
  // A clock that wrapped or jumped back tells nothing.
  if (!last || *last < firstDts) return std::nullopt;
  return static_cast<double>(*last - firstDts) * av_q2d(format->streams[video]->time_base);
}

double VideoLead(const AVFormatContext* format, int video) {
  const AVStream* stream = format->streams[video];
  if (stream->start_time == AV_NOPTS_VALUE) return 0;
  const double videoStart = static_cast<double>(stream->start_time) * av_q2d(stream->time_base);
  const double containerStart =
      format->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(format->start_time) / AV_TIME_BASE;
  const double lead = videoStart - containerStart;
  return std::isfinite(lead) && lead > 0 && lead <= kLongestLeadSeconds ? lead : 0;
}

}  // namespace

ContainerFrames ContainerFramesOf(AVFormatContext* format, int video, std::optional<int64_t> firstDts,
                                  AVPacket* packet) {
  ContainerFrames frames;
  if (video < 0) return frames;
  if (format->streams[video]->nb_frames > 0) {
    frames.count = format->streams[video]->nb_frames;
  } else if (firstDts) {
    frames.timestampSpan = SpanFrom(format, video, *firstDts, packet);
  }
  frames.videoLead = VideoLead(format, video);
  return frames;
}

ContainerFrames ReadContainerFrames(const std::string& path) {
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return {};
  const ffmpeg_ptr::FormatInput format(opened);
  int video = FirstVideoStream(format.get());
  const bool counted = video >= 0 && format->streams[video]->nb_frames > 0;
  if (!counted) {
    // Containers without a header (MPEG) make their streams known as they
    // are read.
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return {};
    video = FirstVideoStream(format.get());
    if (video < 0) return {};
  }
  const ffmpeg_ptr::Packet packet(av_packet_alloc());
  if (!packet) return {};
  const std::optional<int64_t> firstDts =
      counted ? std::nullopt : FirstVideoTimestamp(format.get(), video, packet.get());
  return ContainerFramesOf(format.get(), video, firstDts, packet.get());
}

}  // namespace quorvex
