#include "clock.h"

#include "numeric.h"
#include "text_ops.h"

int32_t ParseClock(std::string_view text) {
  const int64_t hours = StrToInt(BeforeFirst(text, ':'));
  std::string_view rest = AfterFirst(text, ':');
  const int64_t minutes = StrToInt(BeforeFirst(rest, ':'));
  rest = AfterFirst(rest, ':');
  const int64_t seconds = StrToInt(Pos('.', rest) != 0 ? BeforeFirst(rest, '.') : rest);
  return ClampToInt32(hours * 3600 + minutes * 60 + seconds);
}
