// What the container of a movie tells about its video frames without
// decoding: the frame count its header records (AVI keeps one in its stream
// header), or else the span of the video's decode timestamps from its first
// packet to its last (MPEG keeps no count).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct AVFormatContext;
struct AVPacket;

namespace quorvex {

struct ContainerFrames {
  // The frame count of the first video stream's header; 0 when none.
  int64_t count = 0;
  // Seconds from the first video frame's decode time to the last one's,
  // read only when there is no count; nullopt when not known.
  std::optional<double> timestampSpan;
  // Seconds from the container's start (its earliest stream) to the first
  // video frame: mpv counts its positions from the container's start, frames
  // count from the first picture. Files whose sound starts first (an AAC
  // encoder's lead-in in Matroska, MPEG sound ahead of the picture) have one;
  // 0 when the picture starts the file or nothing tells.
  double videoLead = 0;
};

// Reads the file's first video stream; all zero when the file cannot be
// opened or has no video.
ContainerFrames ReadContainerFrames(const std::string& path);

// The same from a container the caller has opened and found the stream info
// of (the movie probe): `video` is its first video stream, firstDts the
// decode time of that stream's first packet when the caller has read it;
// `packet` is used to read the rest, from near the end of the file.
ContainerFrames ContainerFramesOf(AVFormatContext* format, int video, std::optional<int64_t> firstDts,
                                  AVPacket* packet);

}  // namespace quorvex
