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

int32_t ParseClock(std::string_view text) {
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
