// The command line of subdump: [--rate R] [--at P1,P2,...] FILE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DumpOptions {
  double Rate = 25;
  std::vector<int32_t> Positions;
  std::string File;
};

// The options, or nothing with error set to the reason.
std::optional<DumpOptions> ParseDumpOptions(const std::vector<std::string>& args, std::string& error);
