/*
 * Turns seconds into an h:m:s text and a double into a general-form text. The double is rounded by
 * the C library to 15 significant digits, split into sign, digits and exponent, and laid out in
 * fixed or scientific form according to its exponent.
 */
#include "number_text_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FormatClock(int32_t seconds) {
  // A negative count gives negative parts: -61 gives "0:-1:-1".
  const int32_t hours = seconds / 3600;
  const int32_t minutes = (seconds % 3600) / 60;
  const int32_t rest = seconds % 60;
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(rest);
}

namespace {

constexpr int kSignificantDigits = 15;

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, no trailing zeros, at least one
  int exponent = 0;    // the value is d.ddd x 10^exponent
};

// Rounds to 15 significant digits (the C library rounds the exact binary value).
DecimalDigits ToDecimalDigits(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
  DecimalDigits d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  // Trailing zeros are dropped after the exponent is read: 23.976 prints as 2.39760000000000e+01,
  // giving digits 23976 and exponent 1.
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string ScientificText(const DecimalDigits& d, std::string_view separator) {
  // digits holds at least one digit, so digits[0] exists: digits 2 with exponent 20 give "2E20".
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    text += separator;
    text.append(d.digits, 1, std::string::npos);
  }
  text += 'E';
  text += std::to_string(d.exponent);
  return text;
}

std::string FixedText(const DecimalDigits& d, std::string_view separator) {
  std::string text;
  if (d.exponent < 0) {
    text = "0";
    text += separator;
    // With exponent -3 and digits 15, two zeros go after the separator: 0.0015.
    text.append(static_cast<size_t>(-d.exponent - 1), '0');
    text += d.digits;
    return text;
  }
  const size_t integerDigits = static_cast<size_t>(d.exponent) + 1;
  // Digits that end before the point are padded: digits 1 with exponent 14 give 1 followed by
  // fourteen zeros.
  if (d.digits.size() <= integerDigits) {
    text = d.digits;
    text.append(integerDigits - d.digits.size(), '0');
    return text;
  }
  // For digits 23976 with exponent 1, the first two digits form the integer part: 23.976.
  text = d.digits.substr(0, integerDigits);
  text += separator;
  text.append(d.digits, integerDigits, std::string::npos);
  return text;
}

}  // namespace

std::string FloatText(double value, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  const DecimalDigits d = ToDecimalDigits(value);
  // Exponents -5 to 14 print in fixed form, so 0.00001 stays "0.00001" while 1E15 goes scientific.
  const bool fixed = d.exponent >= -5 && d.exponent < kSignificantDigits;
  std::string text = d.negative ? "-" : "";
  text += fixed ? FixedText(d, decimalSeparator) : ScientificText(d, decimalSeparator);
  return text;
}
