#include "loader.h"

#include "clock_timed.h"
#include "file_io.h"
#include "file_name.h"
#include "frame_numbered.h"
#include "layout.h"
#include "subrip.h"
#include "text_file.h"
#include "text_ops.h"

const char* const SupportEmail = "support@halbrook.example";

namespace {

bool IsBitmapSet(const std::string& name) {
  const std::string_view ext = ExtractFileExt(name);
  if (ext != ".idx" && ext != ".ifo" && ext != ".sub") return false;
  return FileExists(ChangeFileExt(name, ".idx")) && FileExists(ChangeFileExt(name, ".sub"));
}

// name stands for the UTF-8 copy afterwards when the file is UTF-16.
void ConvertWhenUnicode(std::string& name) {
  InputFile source(name);
  unsigned char mark[2];
  if (source.Read(mark, 2) == 2 && mark[0] == 0xFF && mark[1] == 0xFE) ConvertUnicodeFile(source, name);
}

std::string FirstNonEmptyLine(const std::string& name) {
  TextFile file(name);
  while (!file.Eof()) {
    std::string_view line = Trim(file.ReadLine());
    if (!line.empty()) return std::string(line);
  }
  return {};
}

void ShowUnknownFormat(SubtitleHost& host) {
  host.ShowMessage({std::string("Unknown subtitle file format, Please contact to ") + SupportEmail + " !!!",
                    "Error", MessageIcon::Information, false});
}

}  // namespace

void DetectFormat(SubtitleState& state, SubtitleHost& host, const std::string& fileName) {
  std::string name = fileName;
  ConvertWhenUnicode(name);
  switch (LayoutOfFirstLine(FirstNonEmptyLine(name))) {
    case SubtitleLayout::FrameNumbered: LoadFrameNumbered(state, host, name); break;
    case SubtitleLayout::ScriptEvents: LoadScriptEvents(state, host, name); break;
    case SubtitleLayout::SubViewer: LoadSubViewer(state, host, name); break;
    case SubtitleLayout::LineTimed: LoadLineTimed(state, host, name); break;
    case SubtitleLayout::SubRip: LoadSubRip(state, host, name); break;
    case SubtitleLayout::Unknown: ShowUnknownFormat(host); break;
  }
}

void LoadSubtitle(SubtitleState& state, SubtitleHost& host, const std::string& fileName) {
  // A copy: the caller may pass a field (SubtitleFile) that a load started
  // from inside a message box would change.
  const std::string name = fileName;
  if (IsBitmapSet(name)) {
    state.BitmapMode = true;
    host.LoadBitmapSet(ChangeFileExt(name, ""));
  } else {
    state.BitmapMode = false;
    DetectFormat(state, host, name);
  }
  state.SubtitleFile = name;
  state.SetFrameRate(state.MovieFrameRate);
  host.FrameRateBackToMovie();
}
