/*
 * Maps a file's first line to a layout by tests tried in a fixed order; the first test that
 * matches decides.
 */
#include "layout.h"

#include "text_ops.h"
#include "webvtt.h"

SubtitleLayout LayoutOfFirstLine(std::string_view line) {
  if (line.empty()) return SubtitleLayout::Unknown;
  if (line.front() == '{') return SubtitleLayout::MicroDvd;
  if (line == "[Script Info]") return SubtitleLayout::SubStation;
  if (line == "[INFORMATION]") return SubtitleLayout::SubViewer;
  if (Pos("-->", line) != 0) return SubtitleLayout::SubRip;  // a SubRip block without its index
  // Tried after "-->", so a timing line such as "00:00:01,000 --> ..." stays SubRip.
  if (line.starts_with("00:")) return SubtitleLayout::TmPlayer;
  if (IsNumber(line)) return SubtitleLayout::SubRip;
  if (IsWebVttHeader(line)) return SubtitleLayout::WebVtt;
  return SubtitleLayout::Unknown;
}
