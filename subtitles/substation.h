// The SubStation Alpha layout: an "[Events]" section of comma-separated
// event lines. Times are kept as whole seconds.
#pragma once

#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"

// The non-empty lines after "[Events]" and its format line.
void LoadSubStation(SubtitleState& state, SubtitleHost& host, const std::string& name);
