// The command lines of the command-line tools: options given as
// "--name value" or "--name=value", "--" ending them, every other word a
// file. Each tool checks its own option values.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ToolArgs {
  std::vector<std::pair<std::string, std::string>> Options;  // name, value, in the order given
  std::vector<std::string> Files;
};

// Splits args; nullopt and a message in error for an option not in known or
// one without its value.
std::optional<ToolArgs> SplitToolArgs(const std::vector<std::string>& args, const std::vector<std::string>& known,
                                      std::string& error);

// A whole text as a finite number ("C" decimal point); false otherwise.
bool ParseFiniteNumber(const std::string& text, double& value);
