#include "clock.h"

#include "numeric.h"
#include "text_ops.h"

size_t SecondsEnd(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '.' || text[i] == ',') return i;
  return std::string_view::npos;
}

int32_t FractionMilliseconds(std::string_view text) {
  int32_t ms = 0;
  int32_t scale = 100;
  for (size_t i = 0; i < text.size() && scale > 0; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') break;
    ms += (c - '0') * scale;
    scale /= 10;
  }
  return ms;
}

namespace {

// Reads 1 to 9 digits at text[at] up to the first character of stop (or
// the end): the value, and at moved to that character. False when there is
// anything else, or no digit.
bool DigitsUpTo(std::string_view text, size_t& at, int64_t& value, char stop1, char stop2) {
  const size_t from = at;
  int64_t v = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (at - from == 9) return false;
    v = v * 10 + (text[at++] - '0');
  }
  if (at == from) return false;
  if (at < text.size() && text[at] != stop1 && text[at] != stop2) return false;
  value = v;
  return true;
}

// The clock in the shapes the layouts write, read at fixed places: h:mm:ss
// or hh:mm:ss, then nothing, or "." or "," and two or three digits. True
// and its milliseconds, the same as the plain reading gives; false for any
// other shape.
bool ReadShapedClock(std::string_view text, int64_t& ms) {
  const char* p = text.data();
  const size_t n = text.size();
  size_t secondsEnd = n;
  int fraction = 0;
  if (n >= 10 && (p[n - 3] == '.' || p[n - 3] == ',') && IsDigit09(p[n - 2]) && IsDigit09(p[n - 1])) {
    secondsEnd = n - 3;
    fraction = TwoDigits(p + n - 2) * 10;
  } else if (n >= 11 && (p[n - 4] == '.' || p[n - 4] == ',') && IsDigit09(p[n - 3]) && IsDigit09(p[n - 2]) &&
             IsDigit09(p[n - 1])) {
    secondsEnd = n - 4;
    fraction = (p[n - 3] - '0') * 100 + TwoDigits(p + n - 2);
  }
  if (secondsEnd != 7 && secondsEnd != 8) return false;
  const char* m = p + secondsEnd - 6;  // ":mm:ss"
  if (m[0] != ':' || m[3] != ':' || !IsDigit09(m[1]) || !IsDigit09(m[2]) || !IsDigit09(m[4]) || !IsDigit09(m[5])) return false;
  int hours = 0;
  if (secondsEnd == 8) {
    if (!IsDigit09(p[0]) || !IsDigit09(p[1])) return false;
    hours = TwoDigits(p);
  } else {
    if (!IsDigit09(p[0])) return false;
    hours = p[0] - '0';
  }
  ms = int64_t{hours} * 3600000 + TwoDigits(m + 1) * 60000 + TwoDigits(m + 4) * 1000 + fraction;
  return true;
}

// The clock as files write it, every part plain digits: true and its
// milliseconds, the same as the general reading gives; false for any other
// shape, which that reading then reads (or refuses).
bool ReadPlainClock(std::string_view text, int64_t& ms) {
  size_t at = 0;
  int64_t hours = 0, minutes = 0, seconds = 0;
  if (!DigitsUpTo(text, at, hours, ':', ':') || at == text.size()) return false;
  ++at;
  if (!DigitsUpTo(text, at, minutes, ':', ':') || at == text.size()) return false;
  ++at;
  if (!DigitsUpTo(text, at, seconds, '.', ',')) return false;
  const int64_t fraction = at < text.size() ? FractionMilliseconds(text.substr(at + 1)) : 0;
  ms = hours * 3600000 + minutes * 60000 + seconds * 1000 + fraction;
  return true;
}

}  // namespace

int32_t ParseAnyClock(std::string_view text) {
  int64_t plain = 0;
  if (ReadShapedClock(text, plain) || ReadPlainClock(text, plain)) return ClampToInt32(plain);
  const int64_t hours = ToInt(BeforeFirst(text, ':'));
  std::string_view rest = AfterFirst(text, ':');
  const int64_t minutes = ToInt(BeforeFirst(rest, ':'));
  rest = AfterFirst(rest, ':');
  // The digits after the seconds' "." or "," are the fraction.
  const size_t separator = SecondsEnd(rest);
  int64_t ms = 0;
  if (separator != std::string_view::npos) {
    ms = FractionMilliseconds(rest.substr(separator + 1));
    rest = rest.substr(0, separator);
  }
  const int64_t seconds = ToInt(rest);
  return ClampToInt32(hours * 3600000 + minutes * 60000 + seconds * 1000 + ms);
}
