// Texts of numbers as the status bar shows them: the clock text of a number
// of seconds and the general form of a floating-point number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hours, minutes and seconds without leading zeros: 3725 gives "1:2:5".
// Integer division truncating toward zero; hours do not wrap at 24.
std::string FormatClock(int32_t seconds);

// The shortest general form with up to 15 significant digits: fixed notation
// while the value has at most 15 integer digits and is at least 0.00001 in
// magnitude, scientific ("1.5E-7", "1E20") otherwise. decimalSeparator is the
// locale's; "NAN", "INF" and "-INF" for values that are not finite.
std::string FloatText(double value, std::string_view decimalSeparator);
