/*
 * Turns subdump's words into DumpOptions. SplitToolArgs first separates option pairs from file
 * words, then each value is checked here in the order given. A later --rate replaces an earlier
 * one, while every --at adds its positions to the list. The first bad value stops parsing and
 * leaves its reason in error.
 */
#include "options.h"

#include <charconv>
#include <string_view>

#include "tool_args.h"

namespace {

// from_chars takes no '+', so one leading '+' is stripped here: "+12" gives 12, "-5" gives -5, and
// "++1", "", "1x" and values beyond 32 bits give false.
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
    // Each piece must be a whole number, so "10,20" gives 10 and 20, but "10," fails on its empty
    // last piece.
    if (!ParsePosition(list.substr(0, comma), value)) return false;
    positions.push_back(value);
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<DumpOptions> ParseDumpOptions(const std::vector<std::string>& args, std::string& error) {
  const std::optional<ToolArgs> split = SplitToolArgs(args, {"--rate", "--at"}, error);
  if (!split) return std::nullopt;
  DumpOptions options;
  for (const auto& [name, value] : split->Options) {
    // Any finite value is taken here, with no check of its sign.
    if (name == "--rate" && !ParseFiniteNumber(value, options.Rate)) {
      error = "the rate is not a finite number: " + value;
      return std::nullopt;
    }
    if (name == "--at" && !ParsePositions(value, options.Positions)) {
      error = "a position is not a 32-bit integer: " + value;
      return std::nullopt;
    }
  }
  // FILE is checked only after every option, so an option error is reported ahead of a missing
  // FILE.
  if (split->Files.empty()) {
    error = "no FILE given";
    return std::nullopt;
  }
  if (split->Files.size() > 1) {
    error = "only one FILE may be given";
    return std::nullopt;
  }
  options.File = split->Files.front();
  return options;
}
