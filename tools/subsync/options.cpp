#include "options.h"

#include <cmath>
#include <cstdlib>

namespace {

bool ParseRate(const std::string& text, double& rate) {
  if (text.empty()) return false;
  char* end = nullptr;
  rate = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(rate) && rate > 0;
}

}  // namespace

std::optional<SyncOptions> ParseSyncOptions(const std::vector<std::string>& args, std::string& error) {
  SyncOptions options;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      const size_t eq = arg.find('=');
      const std::string name = arg.substr(0, eq);
      if (name != "--rate" && name != "--write") {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      std::string value;
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        error = "missing value for " + name;
        return std::nullopt;
      }
      if (name == "--rate" && !ParseRate(value, options.Rate)) {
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
      continue;
    }
    files.push_back(arg);
  }
  if (files.size() != 2) {
    error = files.size() < 2 ? "MOVIE and SUBTITLE are needed" : "only MOVIE and SUBTITLE may be given";
    return std::nullopt;
  }
  options.Movie = files[0];
  options.Subtitle = files[1];
  return options;
}
