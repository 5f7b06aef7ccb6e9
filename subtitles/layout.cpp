#include "layout.h"

#include "text_ops.h"

SubtitleLayout LayoutOfFirstLine(std::string_view line) {
  if (line.empty()) return SubtitleLayout::Unknown;
  if (line.front() == '{') return SubtitleLayout::FrameNumbered;
  if (line == "[Script Info]") return SubtitleLayout::ScriptEvents;
  if (line == "[INFORMATION]") return SubtitleLayout::SubViewer;
  if (line.starts_with("00:")) return SubtitleLayout::LineTimed;
  if (IsNumber(line)) return SubtitleLayout::SubRip;
  return SubtitleLayout::Unknown;
}
