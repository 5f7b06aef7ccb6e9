// Whether a file is a movie the library can play, found before anything of
// the player exists: FFmpeg (whose demuxers and decoders the engine plays
// through) must recognise the container, find a video stream in it that is
// not a cover picture, know a decoder for it and read at least one of its
// packets. The same open also reads what the container tells of the video's
// frames, which the player needs once it plays the file: the file is not
// opened a second time for it.
#pragma once

#include <string>

#include "container_frames.h"

namespace quorvex {

struct MovieProbe {
  bool playable = false;
  ContainerFrames frames;  // read only for a playable file
};

MovieProbe ProbeMovieFile(const std::string& path);

}  // namespace quorvex
