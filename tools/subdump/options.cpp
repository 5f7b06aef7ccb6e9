#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool ParseRate(const std::string& text, double& rate) {
  if (text.empty()) return false;
  // strtod follows LC_NUMERIC, which subdump leaves at "C".
  char* end = nullptr;
  rate = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(rate);
}

bool ParsePosition(std::string_view text, int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Appends the comma-separated positions of list; an empty list adds none.
bool ParsePositions(std::string_view list, std::vector<int32_t>& positions) {
  if (list.empty()) return true;
  for (;;) {
    size_t comma = list.find(',');
    int32_t value = 0;
    if (!ParsePosition(list.substr(0, comma), value)) return false;
    positions.push_back(value);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<DumpOptions> ParseDumpOptions(const std::vector<std::string>& args, std::string& error) {
  DumpOptions options;
  bool haveFile = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    std::string name;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      size_t eq = arg.find('=');
      name = arg.substr(0, eq);
      if (name != "--rate" && name != "--at") {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        error = "missing value for " + name;
        return std::nullopt;
      }
      if (name == "--rate" && !ParseRate(value, options.Rate)) {
        error = "the rate is not a finite number: " + value;
        return std::nullopt;
      }
      if (name == "--at" && !ParsePositions(value, options.Positions)) {
        error = "a position is not a 32-bit integer: " + value;
        return std::nullopt;
      }
      continue;
    }
    if (haveFile) {
      error = "only one FILE may be given";
      return std::nullopt;
    }
    options.File = arg;
    haveFile = true;
  }
  if (!haveFile) {
    error = "no FILE given";
    return std::nullopt;
  }
  return options;
}
