#include "loader.h"

#include "file_match.h"
#include "file_name.h"
#include "input_file.h"
#include "layout.h"
#include "microdvd.h"
#include "subrip.h"
#include "substation.h"
#include "subviewer.h"
#include "text_file.h"
#include "text_ops.h"
#include "tmplayer.h"
#include "trim.h"
#include "webvtt.h"

const char* const SupportEmail = "support@halbrook.example";

namespace {

// The companion of name with extension ext (".idx" or ".sub"): name itself
// when its own extension is ext in any letter case, otherwise name with its
// extension replaced; the exact file, or else one whose name differs only in
// the case of A-Z. The empty text when there is none.
std::string FindCompanion(const std::string& name, const std::string& ext) {
  const std::string own(ExtractFileExt(name));
  return FindFileIgnoringCase(EqualIgnoringAsciiCase(own, ext) ? name : ChangeFileExt(name, ext));
}

// The .idx file of the bitmap set that name belongs to, or the empty text
// when name is to be read as text.
std::string BitmapSetIndex(const std::string& name) {
  const std::string ext(ExtractFileExt(name));
  if (!EqualIgnoringAsciiCase(ext, ".idx") && !EqualIgnoringAsciiCase(ext, ".ifo") &&
      !EqualIgnoringAsciiCase(ext, ".sub")) {
    return {};
  }
  std::string idx = FindCompanion(name, ".idx");
  if (idx.empty() || FindCompanion(name, ".sub").empty()) return {};
  return idx;
}

// The file's bytes, read once; for a UTF-16 file (FF FE or FE FF mark) its
// UTF-8 copy, and name stands for the copy afterwards.
PageBuffer ReadText(std::string& name) {
  PageBuffer bytes = ReadFileBytes(name);
  const std::string_view mark(bytes.data(), bytes.size() < 2 ? bytes.size() : 2);
  if (mark == "\xFF\xFE") return ConvertUnicodeBytes(std::move(bytes), Utf16Order::LittleEndian, name);
  if (mark == "\xFE\xFF") return ConvertUnicodeBytes(std::move(bytes), Utf16Order::BigEndian, name);
  return bytes;
}

// The first line of the text that is not empty once trimmed, read by the
// same rules as the readers read it.
std::string FirstNonEmptyLine(std::string_view text) {
  // Only the text up to the first such line is looked at.
  size_t look = 4096;
  for (;;) {
    const bool whole = look >= text.size();
    TextFile file = TextFile::OfBytes(text.substr(0, look));
    while (!file.Eof()) {
      const std::string_view line = Trim(file.ReadLine());
      if (!line.empty() && (whole || !file.Eof())) return std::string(line);
    }
    if (whole) return {};
    look *= 4;
  }
}

void ShowUnknownFormat(SubtitleHost& host) {
  host.ShowMessage({std::string("Unknown subtitle file format, Please contact to ") + SupportEmail + " !!!",
                    "Error", MessageIcon::Information, false});
}

}  // namespace

void DetectFormat(SubtitleState& state, SubtitleHost& host, const std::string& fileName) {
  std::string name = fileName;
  PageBuffer bytes = ReadText(name);
  const std::string_view text(bytes.data(), bytes.size());
  host.TextFileRead(text);
  const SubtitleLayout layout = LayoutOfFirstLine(FirstNonEmptyLine(text));
  // The reader reads the bytes read here, and writes the cue texts over them.
  TextFile file(std::move(bytes));
  switch (layout) {
    case SubtitleLayout::MicroDvd: LoadMicroDvd(state, host, file); break;
    case SubtitleLayout::SubStation: LoadSubStation(state, host, file); break;
    case SubtitleLayout::SubViewer: LoadSubViewer(state, host, file); break;
    case SubtitleLayout::TmPlayer: LoadTmPlayer(state, host, file); break;
    case SubtitleLayout::SubRip: LoadSubRip(state, host, file); break;
    case SubtitleLayout::WebVtt: LoadWebVtt(state, host, file); break;
    case SubtitleLayout::Unknown: ShowUnknownFormat(host); break;
  }
}

void LoadSubtitle(SubtitleState& state, SubtitleHost& host, const std::string& fileName) {
  // A copy: the caller may pass a field (SubtitleFile) that a load started
  // from inside a message box would change.
  const std::string name = fileName;
  const std::string index = BitmapSetIndex(name);
  if (!index.empty()) {
    state.BitmapMode = true;
    host.LoadBitmapSet(ChangeFileExt(index, ""));
  } else {
    state.BitmapMode = false;
    DetectFormat(state, host, name);
  }
  state.SubtitleFile = name;
  state.SetFrameRate(state.MovieFrameRate);
  host.FrameRateBackToMovie();
}
