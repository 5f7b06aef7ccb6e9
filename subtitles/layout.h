// Recognising a text subtitle layout by the file's first non-empty line.
#pragma once

#include <string_view>

enum class SubtitleLayout { Unknown, MicroDvd, SubStation, SubViewer, TmPlayer, SubRip, WebVtt };

// The layout that a first non-empty, trimmed line announces.
SubtitleLayout LayoutOfFirstLine(std::string_view line);
