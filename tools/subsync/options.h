// The command line of subsync: [--rate R] [--write OUT] MOVIE SUBTITLE.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SyncOptions {
  double Rate = 0;    // the movie's frame rate; 0: the one the movie gives
  std::string Write;  // where to write the retimed subtitle; empty: nowhere
  std::string Movie;
  std::string Subtitle;
};

// The options, or nothing with error set to the reason.
std::optional<SyncOptions> ParseSyncOptions(const std::vector<std::string>& args, std::string& error);
