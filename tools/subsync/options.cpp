#include "options.h"

#include "tool_args.h"

// Turns subsync's words into SyncOptions through SplitToolArgs. For a repeated option the last
// value wins, and exactly two file words are required: MOVIE first, SUBTITLE second.
std::optional<SyncOptions> ParseSyncOptions(const std::vector<std::string>& args, std::string& error) {
  const std::optional<ToolArgs> split = SplitToolArgs(args, {"--rate", "--write"}, error);
  if (!split) return std::nullopt;
  SyncOptions options;
  for (const auto& [name, value] : split->Options) {
    // Both must hold: "0", "-25" and "nan" are all refused, so Rate stays 0 only when --rate is
    // absent.
    if (name == "--rate" && !(ParseFiniteNumber(value, options.Rate) && options.Rate > 0)) {
      error = "the rate is not a positive finite number: " + value;
      return std::nullopt;
    }
    if (name == "--write") {
      if (value.empty()) {
        error = "no file named for --write";
        return std::nullopt;
      }
      options.Write = value;
    }
  }
  // The message says whether words are missing or extra.
  if (split->Files.size() != 2) {
    error = split->Files.size() < 2 ? "MOVIE and SUBTITLE are needed" : "only MOVIE and SUBTITLE may be given";
    return std::nullopt;
  }
  options.Movie = split->Files[0];
  options.Subtitle = split->Files[1];
  return options;
}
