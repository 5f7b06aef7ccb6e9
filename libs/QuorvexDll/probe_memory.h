// The container facts of the movie probed last, kept for the player: a movie
// probed before it is played (the program's command line) is not opened
// again by the library for its frame count. The facts count only for the
// same file unchanged: same path, same file (device and inode), same size and
// modification time. Any thread.
#pragma once

#include <optional>
#include <string>

#include "container_frames.h"

namespace quorvex {

// Probes path and keeps the facts of a playable file; true when it is one.
bool ProbeAndRemember(const std::string& path);

// The facts kept for path, when it is still the file that was probed.
std::optional<ContainerFrames> RememberedFrames(const std::string& path);

}  // namespace quorvex
