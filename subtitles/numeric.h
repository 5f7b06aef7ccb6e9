// Integer conversion of text and rounding of extended-precision values.
#pragma once

#include <cstdint>
#include <string_view>

// Optional leading blanks, optional sign, decimal digits, or a "$", "x", "X",
// "0x", "0X" prefix with hexadecimal digits; nothing may follow; must fit
// 32 bits signed. Throws ConvertError otherwise.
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

// value clamped to the 32-bit signed range.
int32_t ClampToInt32(int64_t value);
