/*
 * Reads the .idx header text for the forced-subs switch and the frame size, and builds a copy
 * without its size lines for the decoder. All three go through ForEachLine, which splits at every
 * CR or LF, so a CR LF pair yields an extra empty line that matches no key. Keys are compared
 * without regard to ASCII case.
 */
#include "idx_header.h"

#include "file_match.h"
#include "trim.h"

namespace pashti {
namespace {

// Calls take(line) for each line of the header (without its line end).
template <typename F>
void ForEachLine(std::string_view header, F&& take) {
  while (!header.empty()) {
    const size_t eol = header.find_first_of("\r\n");
    take(header.substr(0, eol));
    // With no line end left, the rest of the header was the last line and is dropped whole.
    header.remove_prefix(eol == std::string_view::npos ? header.size() : eol + 1);
  }
}

bool StartsWithKey(std::string_view line, std::string_view key) {
  return line.size() >= key.size() && EqualIgnoringAsciiCase(line.substr(0, key.size()), key);
}

// A side of 1 to kMaxPictureSide written in decimal digits; none otherwise.
std::optional<int> Side(std::string_view digits) {
  // At most four digits keeps v small before the range check. "0", "+5" or "720.0" give none.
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
    if (StartsWithKey(line, kKey)) {
      // A later "forced subs:" line overrides an earlier one, so the last one decides.
      on = EqualIgnoringAsciiCase(TrimWhiteSpace(line.substr(kKey.size())), "ON");
    }
  });
  return on;
}

std::optional<PictureSize> SetSize(std::string_view header) {
  std::optional<PictureSize> size;
  bool seen = false;
  ForEachLine(header, [&](std::string_view line) {
    // Only the first "size:" line counts, even when its value is unusable: "size: 0x0" followed by
    // "size: 720x480" gives none.
    if (seen || !StartsWithKey(line, kSizeKey)) return;
    seen = true;
    const std::string_view value = TrimWhiteSpace(line.substr(kSizeKey.size()));
    const size_t x = value.find_first_of("xX");
    if (x == std::string_view::npos) return;
    const auto w = Side(TrimWhiteSpace(value.substr(0, x)));
    const auto h = Side(TrimWhiteSpace(value.substr(x + 1)));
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
