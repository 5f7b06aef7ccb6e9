// Looking for one byte value in short texts sixteen bytes at a time: the
// readers look for their separators ("|", ",", ":") in every line, where a
// call to memchr per separator costs more than the search itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_scan {

// Bit i set when p[i] == c, for the sixteen bytes from p (all readable).
inline uint32_t Matches16(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
#else
  uint32_t mask = 0;
  for (int i = 0; i < 16; ++i) mask |= static_cast<uint32_t>(p[i] == c) << i;
  return mask;
#endif
}

// Bit i set when s[base + i] == c, for the fewer than sixteen bytes from
// base to the end of s: read as the last sixteen bytes of s when it has that
// many, so that nothing past its end is read.
inline uint32_t MatchesTail(std::string_view s, size_t base, char c) {
  const size_t n = s.size() - base;
  if (n == 0) return 0;
  if (s.size() >= 16) return Matches16(s.data() + s.size() - 16, c) >> (16 - n);
  uint32_t mask = 0;
  for (size_t i = 0; i < n; ++i) mask |= static_cast<uint32_t>(s[base + i] == c) << i;
  return mask;
}

// The number of bits set, for masks that have few.
inline size_t Bits(uint32_t mask) {
  size_t count = 0;
  for (; mask != 0; mask &= mask - 1) ++count;
  return count;
}

// Calls at(i) for every place i of c in s, from the first on, while at
// returns true; false when at stopped the search.
template <typename At>
bool ForEach(std::string_view s, char c, At at) {
  const char* p = s.data();
  size_t base = 0;
  const size_t n = s.size();
  for (; base + 16 <= n; base += 16) {
    for (uint32_t mask = Matches16(p + base, c); mask != 0; mask &= mask - 1)
      if (!at(base + static_cast<size_t>(__builtin_ctz(mask)))) return false;
  }
  for (uint32_t mask = MatchesTail(s, base, c); mask != 0; mask &= mask - 1)
    if (!at(base + static_cast<size_t>(__builtin_ctz(mask)))) return false;
  return true;
}

// The place of the first byte of p[0, n) that is a or b; n when there is
// none.
inline size_t FindEither(const char* p, size_t n, char a, char b) {
  size_t base = 0;
  // Thirty-two bytes a step: lines are mostly longer than sixteen.
  for (; base + 32 <= n; base += 32) {
    const uint32_t mask = Matches16(p + base, a) | Matches16(p + base, b) |
                          (Matches16(p + base + 16, a) | Matches16(p + base + 16, b)) << 16;
    if (mask != 0) return base + static_cast<size_t>(__builtin_ctz(mask));
  }
  for (; base + 16 <= n; base += 16) {
    const uint32_t mask = Matches16(p + base, a) | Matches16(p + base, b);
    if (mask != 0) return base + static_cast<size_t>(__builtin_ctz(mask));
  }
  for (; base < n; ++base)
    if (p[base] == a || p[base] == b) return base;
  return n;
}

// How many times c occurs in s.
inline size_t Count(std::string_view s, char c) {
  const char* p = s.data();
  size_t base = 0;
  size_t count = 0;
  const size_t n = s.size();
  for (; base + 16 <= n; base += 16) count += Bits(Matches16(p + base, c));
  return count + Bits(MatchesTail(s, base, c));
}

// The places of the first `count` occurrences of c in s, written to places;
// how many were found (at most count).
inline size_t FindFirst(std::string_view s, char c, size_t* places, size_t count) {
  if (count == 0) return 0;
  size_t found = 0;
  ForEach(s, c, [&](size_t i) {
    places[found++] = i;
    return found < count;
  });
  return found;
}

// How many times c occurs in s, the places of the first `count` of them
// written to places, and whether d occurs in s too (sawD): one pass for
// both.
inline size_t FindNoting(std::string_view s, char c, size_t* places, size_t count, char d, bool& sawD) {
  const char* p = s.data();
  const size_t n = s.size();
  size_t found = 0;
  uint32_t seenD = 0;
  const auto note = [&](size_t base, uint32_t mask) {
    for (; mask != 0; mask &= mask - 1) {
      if (found < count) places[found] = base + static_cast<size_t>(__builtin_ctz(mask));
      ++found;
    }
  };
  size_t base = 0;
  for (; base + 16 <= n; base += 16) {
    note(base, Matches16(p + base, c));
    seenD |= Matches16(p + base, d);
  }
  note(base, MatchesTail(s, base, c));
  seenD |= MatchesTail(s, base, d);
  sawD = seenD != 0;
  return found;
}

}  // namespace byte_scan
