// Whether a file is a movie the library can play, found before anything of
// the player exists: FFmpeg (whose demuxers and decoders the engine plays
// through) must recognise the container, find a video stream in it that is
// not a cover picture, know a decoder for it and read at least one of its
// packets.
#pragma once

#include <string>

namespace quorvex {

bool HoldsPlayableVideo(const std::string& path);

}  // namespace quorvex
