#include "webvtt_time.h"

#include "numeric.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits that start at from.
size_t DigitsEnd(std::string_view s, size_t from) {
  while (from < s.size() && IsDigit(s[from])) ++from;
  return from;
}

// The value of digits; held at a limit far beyond the 32-bit range of
// milliseconds, so that any number of digits reads without overflow.
int64_t DigitsValue(std::string_view digits) {
  constexpr int64_t kLimit = 1'000'000'000'000;
  int64_t v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > kLimit) return kLimit;
  }
  return v;
}

// Two digits at from followed by no further digit.
bool TwoDigits(std::string_view s, size_t from) { return DigitsEnd(s, from) == from + 2; }

}  // namespace

size_t ReadWebVttTimestamp(std::string_view s, int32_t& ms) {
  const size_t firstEnd = DigitsEnd(s, 0);
  if (firstEnd == 0 || firstEnd >= s.size() || s[firstEnd] != ':') return 0;
  const int64_t first = DigitsValue(s.substr(0, firstEnd));
  const size_t secondStart = firstEnd + 1;
  if (!TwoDigits(s, secondStart)) return 0;
  const int64_t second = DigitsValue(s.substr(secondStart, 2));
  size_t at = secondStart + 2;

  int64_t hours = 0;
  int64_t minutes = first;
  int64_t seconds = second;
  const bool withHours = firstEnd != 2 || first > 59 || (at < s.size() && s[at] == ':');
  if (withHours) {
    if (at >= s.size() || s[at] != ':' || !TwoDigits(s, at + 1)) return 0;
    hours = first;
    minutes = second;
    seconds = DigitsValue(s.substr(at + 1, 2));
    at += 3;
  }
  if (minutes > 59 || seconds > 59) return 0;

  if (at >= s.size() || s[at] != '.') return 0;
  const size_t fractionEnd = DigitsEnd(s, at + 1);
  if (fractionEnd == at + 1) return 0;
  int64_t millis = 0;
  for (size_t k = 0; k < 3; ++k) millis = millis * 10 + (at + 1 + k < fractionEnd ? s[at + 1 + k] - '0' : 0);

  ms = ClampToInt32(((hours * 60 + minutes) * 60 + seconds) * 1000 + millis);
  return fractionEnd;
}
