// The clocks of the clock-timed layouts (SubStation Alpha, SubViewer,
// TMPlayer; SubRip has its own stricter grammar), read to milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Whether c is one of the digits 0 to 9.
inline bool IsDigit09(char c) { return static_cast<unsigned char>(c - '0') < 10; }
// The two digits at p read as one number (both known to be digits).
inline int TwoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Eight bytes at p read at once as three pairs of digits with one byte
// between pairs ("hh:mm:ss", "mm:ss.cc"): true and the pairs' numbers when
// bytes 0, 1, 3, 4, 6 and 7 are digits and bytes 2 and 5, ORed with those of
// `fold`, are those of `between` (the other bytes of both 0).
inline bool ReadDigitPairs(const char* p, uint64_t between, uint64_t fold, int32_t pairs[3]) {
  uint64_t x = 0;
  std::memcpy(&x, p, 8);
  constexpr uint64_t kDigits = 0xFFFF00FFFF00FFFF;
  constexpr uint64_t kOnes = 0x0101010101010101;
  if (((x | fold) & ~kDigits) != between) return false;
  const uint64_t digits = x & kDigits;
  // A digit is 0x3? and stays 0x3? when 6 is added; an addition carries into
  // the next byte only from a byte that is no digit.
  const uint64_t notDigits = ((digits & (0xF0 * kOnes)) ^ (0x30 * kOnes)) | (((digits + 0x06 * kOnes) & (0xF0 * kOnes)) ^ (0x30 * kOnes));
  if ((notDigits & kDigits) != 0) return false;
  // Each pair of digits as one number in the first byte of the pair.
  uint64_t v = digits - (0x30 * kOnes & kDigits);
  v = v * 10 + (v >> 8);
  pairs[0] = static_cast<int32_t>(v & 0xFF);
  pairs[1] = static_cast<int32_t>((v >> 24) & 0xFF);
  pairs[2] = static_cast<int32_t>((v >> 48) & 0xFF);
  return true;
}

// Where the seconds of a clock end: the index of the first "." or "," in
// text, or npos when there is neither.
size_t SecondsEnd(std::string_view text);

// The digits at the start of text read as the decimal fraction of a second
// that follows a clock's seconds, in whole milliseconds: "5" is 500, "04" is
// 40, "040" is 40, "1239" is 123 (further digits are cut off, not rounded).
// Reading stops at the first character that is not a digit; no digits is 0.
int32_t FractionMilliseconds(std::string_view text);

// The clock as SubStation Alpha and SubViewer files write it, h:mm:ss.cc or
// hh:mm:ss.cc ("," for "." too), read at once from its last eight bytes:
// true and its milliseconds, the same as ParseClock gives; false for any
// other shape. Inline: two clocks a line are most of such a line's reading.
inline bool ReadCentisecondClock(std::string_view text, int32_t& ms) {
  const size_t n = text.size();
  if (n != 10 && n != 11) return false;
  const char* p = text.data();
  if (static_cast<unsigned char>(p[0] - '0') > 9 || p[n - 9] != ':') return false;
  if (n == 11 && static_cast<unsigned char>(p[1] - '0') > 9) return false;
  // "mm:ss.cc": "." or "," (the same once ORed with 2) in byte 5.
  int32_t pairs[3];
  if (!ReadDigitPairs(p + n - 8, 0x00002E00003A0000, 0x0000020000000000, pairs)) return false;
  const int32_t hours = n == 10 ? p[0] - '0' : (p[0] - '0') * 10 + (p[1] - '0');
  ms = hours * 3600000 + pairs[0] * 60000 + pairs[1] * 1000 + pairs[2] * 10;
  return true;
}

// hours:minutes:seconds, optionally followed by a "." or "," and a fraction
// of a second (FractionMilliseconds; what follows its digits is ignored), to
// milliseconds. hours, minutes and seconds each go through StrToInt, which
// throws ConvertError for them. A value beyond the 32-bit range is clamped
// to it.
int32_t ParseAnyClock(std::string_view text);
inline int32_t ParseClock(std::string_view text) {
  int32_t ms = 0;
  return ReadCentisecondClock(text, ms) ? ms : ParseAnyClock(text);
}
