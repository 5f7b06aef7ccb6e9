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

// RoundHalfEven clamped to the 32-bit signed range.
int32_t RoundToInt32(long double value);

// value clamped to the 32-bit signed range.
int32_t ClampToInt32(int64_t value);
