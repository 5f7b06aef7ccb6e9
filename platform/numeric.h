// The program's integer rules: reading an integer from text, rounding
// extended-precision values and holding results within the 32-bit range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The integer grammar of subtitle files and settings alike: optional leading
// spaces, optional sign, decimal digits, or a "$", "x", "X", "0x", "0X" prefix
// with hexadecimal digits; nothing may follow; must fit 32 bits signed.
// nullopt when the text is no such integer.
std::optional<int32_t> ParseInt32(std::string_view text);

// ParseInt32 that throws ConvertError ("'<text>' is not a valid integer
// value") when the text is no integer.
int32_t StrToInt(std::string_view text);

// Nearest integer, halves to the even neighbour, in 80-bit extended precision.
// Values beyond the 64-bit range saturate.
int64_t RoundHalfEven(long double value);

// RoundHalfEven clamped to the 32-bit signed range (NaN gives 0). Inline:
// the lookup converts two times at every probe.
inline int32_t RoundToInt32(long double value) {
  if (value >= 2147483647.0L) return 2147483647;
  if (value <= -2147483648.0L) return -2147483647 - 1;
  if (value != value) return 0;
#if defined(__x86_64__) || defined(__i386__)
  // fistp rounds in the current mode, which the program leaves at
  // round-to-nearest with ties to even; the value is in range here.
  int32_t result;
  __asm__("fistpl %0" : "=m"(result) : "t"(value) : "st");
  return result;
#else
  return static_cast<int32_t>(RoundHalfEven(value));
#endif
}

// value held at the ends of the 32-bit signed range instead of wrapping around.
int32_t ClampToInt32(int64_t value);
