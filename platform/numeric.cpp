/*
 * Integer parsing and rounding: ParseInt32 strips spaces, sign and hex prefix and hands the digits
 * to ReadMagnitude, which checks them against a limit that depends on the sign. StrToInt turns a
 * failed parse into ConvertError. RoundHalfEven and ClampToInt32 keep wider results inside int64_t
 * and int32_t.
 */
#include "numeric.h"

#include <cmath>
#include <limits>
#include <string>

#include "errors.h"

namespace {

// Gives -1 for anything else; the caller also rejects a digit at or above its base, so 'a' fails
// in decimal.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Digits of the given base from pos to the end; false when there are none, a
// character is not a digit, or the magnitude passes limit.
bool ReadMagnitude(std::string_view text, size_t pos, int base, uint64_t limit, uint64_t& value) {
  if (pos >= text.size()) return false;
  value = 0;
  for (; pos < text.size(); ++pos) {
    int d = HexDigit(text[pos]);
    if (d < 0 || d >= base) return false;
    value = value * base + static_cast<uint64_t>(d);
    // Checking after each digit keeps value at most limit (2^31) before the next multiply, so
    // value * 16 + 15 can never overflow 64 bits.
    if (value > limit) return false;
  }
  return true;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  int base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  // A negative number may reach 2147483648, so "-$80000000" gives -2147483648 while "$80000000" is
  // refused.
  const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  uint64_t magnitude = 0;
  if (!ReadMagnitude(text, pos, base, limit, magnitude)) return std::nullopt;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                  : static_cast<int32_t>(magnitude);
}

int32_t StrToInt(std::string_view text) {
  const std::optional<int32_t> value = ParseInt32(text);
  if (!value) throw ConvertError(std::string(text));
  return *value;
}

int64_t RoundHalfEven(long double value) {
  if (std::isnan(value)) return 0;
  // rintl rounds in the current mode, which the program leaves at
  // round-to-nearest with ties to even.
  long double r = rintl(value);
  // 2^63 itself is already too big for int64_t, while -2^63 is still in range; hence >= above and
  // < below.
  if (r >= 0x1p63L) return std::numeric_limits<int64_t>::max();
  if (r < -0x1p63L) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
