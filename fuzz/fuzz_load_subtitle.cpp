// Feeds arbitrary bytes through LoadSubtitle as a subtitle file, then looks
// up every cue's ends, reads each cue's markup as the display does and every
// raw line of a MicroDVD file (made again from the cues where it can be).
// Runtime errors with the system's messages are expected outcomes; anything
// else (a crash, a sanitizer report, another exception) is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "errors.h"
#include "loader.h"
#include "markup.h"
#include "subtitle_state.h"
#include "work_folder.h"

using namespace fuzz_support;

namespace {

class QuietHost : public SubtitleHost {
 public:
  void ShowMessage(const MessageBoxRequest&) override {}
  void LoadBitmapSet(const std::string&) override {}
  void FrameRateBackToMovie() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeWorkFolder("qv-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WorkFolder() + "/input.srt";
  WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

  SubtitleState state;
  state.MovieFrameRate = 23.976;
  state.FrameRate = 23.976;
  QuietHost host;
  try {
    LoadSubtitle(state, host, path);
  } catch (const RuntimeError&) {
  }
  for (size_t i = 0; i < state.Cues.size(); ++i) {
    state.CueTextAt(state.ToFrames(state.Cues.StartTime(i)));
    state.CueTextAt(state.ToFrames(state.Cues.EndTime(i)));
    StyledText styled = ParseMarkup(state.Cues.Text(i));
    ApplyMnemonics(styled);
  }
  // Trimmed lines of the file (of its UTF-8 copy, at most 1.5 times a
  // UTF-16 file): never more bytes than that.
  size_t rawBytes = 0;
  for (size_t i = 0; i < state.RawLines.size(); ++i) rawBytes += state.RawLines[i].size();
  if (rawBytes > 2 * size) std::abort();
  return 0;
}
