/*
 * Splits a tool's words into option pairs and file words, and reads numbers the same way for every
 * tool.
 */
#include "tool_args.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::optional<ToolArgs> SplitToolArgs(const std::vector<std::string>& args, const std::vector<std::string>& known,
                                      std::string& error) {
  ToolArgs split;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" ends the options; a second one counts as a file.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" and any word not starting with '-' are files.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      split.Files.push_back(arg);
      continue;
    }
    const size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    std::string value;
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next word is taken even when it starts with '-', so "--at -5" works. For example,
      // {"--rate", "30", "a.srt"} gives the pair ("--rate", "30") and the file "a.srt".
      value = args[++i];
    } else {
      error = "missing value for " + name;
      return std::nullopt;
    }
    split.Options.emplace_back(std::move(name), std::move(value));
  }
  return split;
}

bool ParseFiniteNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  // strtod follows LC_NUMERIC, which the tools leave at "C".
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must be read, and isfinite rejects "inf", "nan" and overflowing input such as
  // "1e999".
  return end == text.c_str() + text.size() && std::isfinite(value);
}
