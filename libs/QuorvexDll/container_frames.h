// Reads the number of video frames a container records in its header (AVI
// keeps it in its stream header). No decoding: only the header is read.
#pragma once

#include <cstdint>
#include <string>

namespace quorvex {

// The frame count of the first video stream of the file, or 0 when the file
// cannot be opened or its container records no count.
int64_t ContainerFrameCount(const std::string& path);

}  // namespace quorvex
