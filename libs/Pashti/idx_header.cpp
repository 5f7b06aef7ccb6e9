#include "idx_header.h"

#include <cctype>

namespace pashti {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

bool ForcedSubsOnly(std::string_view header) {
  constexpr std::string_view kKey = "forced subs:";
  bool on = false;
  while (!header.empty()) {
    const size_t eol = header.find_first_of("\r\n");
    std::string_view line = header.substr(0, eol);
    header.remove_prefix(eol == std::string_view::npos ? header.size() : eol + 1);
    if (line.size() >= kKey.size() && EqualsIgnoringCase(line.substr(0, kKey.size()), kKey)) {
      on = EqualsIgnoringCase(Trim(line.substr(kKey.size())), "ON");
    }
  }
  return on;
}

}  // namespace pashti
