// subdump [--rate R] [--at P1,P2,...] FILE
// Loads FILE through the loader the window uses and prints every message
// box, any error that ended the load, the mode, the time unit, every cue and
// the text looked up at each position.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "dump.h"
#include "errors.h"
#include "loader.h"
#include "options.h"
#include "subtitle_state.h"

namespace {

constexpr int kUsageExit = 2;

void PrintUsage(const std::string& error) {
  std::fprintf(stderr, "subdump: %s\nusage: subdump [--rate R] [--at P1,P2,...] FILE\n", error.c_str());
}

void PrintState(const SubtitleState& state) {
  std::printf("mode %s\n", state.BitmapMode ? "bitmap" : "text");
  std::printf("timebased %d\n", state.TimeBased ? 1 : 0);
  for (size_t i = 0; i < state.Cues.size(); ++i) {
    const TTimeSpan cue = state.Cues[i];
    std::printf("cue %d %d %s\n", cue.StartTime, cue.EndTime, Escape(cue.Text).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseDumpOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    PrintUsage(error);
    return kUsageExit;
  }

  SubtitleState state;
  state.MovieFrameRate = options->Rate;
  state.FrameRate = options->Rate;
  DumpHost host(stdout);
  try {
    LoadSubtitle(state, host, options->File);
  } catch (const RuntimeError& e) {
    std::printf("error %s\n", Escape(e.Message()).c_str());
  } catch (const std::exception& e) {
    std::printf("error %s\n", Escape(e.what()).c_str());
  }
  PrintState(state);
  for (int32_t p : options->Positions) std::printf("at %d %s\n", p, Escape(state.CueTextAt(p)).c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}
