// Feeds arbitrary bytes through LoadSubtitle as a subtitle file, then looks
// up every cue's ends and reads each cue's markup as the display does.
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
  return 0;
}
