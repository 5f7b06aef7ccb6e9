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

// Calls take(line) for each line of the header (without its line end).
template <typename F>
void ForEachLine(std::string_view header, F&& take) {
  while (!header.empty()) {
    const size_t eol = header.find_first_of("\r\n");
    take(header.substr(0, eol));
    header.remove_prefix(eol == std::string_view::npos ? header.size() : eol + 1);
  }
}

bool StartsWithKey(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && EqualsIgnoringCase(line.substr(0, key.size()), key);
}

// A side of 1 to kMaxPictureSide written in decimal digits; none otherwise.
std::optional<int> Side(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > kMaxPictureSide) return std::nullopt;
  return v;
}

constexpr std::string_view kSizeKey = "size:";

}  // namespace

bool ForcedSubsOnly(std::string_view header) {
  constexpr std::string_view kKey = "forced subs:";
  bool on = false;
  ForEachLine(header, [&](std::string_view line) {
    if (StartsWithKey(line, kKey)) on = EqualsIgnoringCase(Trim(line.substr(kKey.size())), "ON");
  });
  return on;
}

std::optional<PictureSize> SetSize(std::string_view header) {
  std::optional<PictureSize> size;
  bool seen = false;
  ForEachLine(header, [&](std::string_view line) {
    if (seen || !StartsWithKey(line, kSizeKey)) return;
    seen = true;
    const std::string_view value = Trim(line.substr(kSizeKey.size()));
    const size_t x = value.find_first_of("xX");
    if (x == std::string_view::npos) return;
    const auto w = Side(Trim(value.substr(0, x)));
    const auto h = Side(Trim(value.substr(x + 1)));
    if (w && h) size = PictureSize{*w, *h};
  });
  return size;
}

std::string HeaderForDecoder(std::string_view header) {
  std::string out;
  out.reserve(header.size());
  ForEachLine(header, [&](std::string_view line) {
    if (StartsWithKey(line, kSizeKey)) return;
    out.append(line);
    out.push_back('\n');
  });
  return out;
}

}  // namespace pashti
