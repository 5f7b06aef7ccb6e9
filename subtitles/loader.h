// Loading a subtitle file by name: bitmap set or text file, UTF-16 copy,
// layout detection and the reader of that layout.
#pragma once

#include <string>

#include "subtitle_host.h"
#include "subtitle_state.h"

// Loads name into state. Runtime errors (RuntimeError and subclasses) leave
// the function; what was done before them stays.
void LoadSubtitle(SubtitleState& state, SubtitleHost& host, const std::string& name);

// The support e-mail address shown in the unknown-format message.
extern const char* const SupportEmail;
