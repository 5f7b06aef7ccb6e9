/*
 * Converts UTF-16 code units, read as byte pairs in either order, to UTF-8 along two paths:
 * AppendUnits grows a std::string, and WriteUnits writes into memory the caller sized, first
 * copying runs of sixteen ASCII units at once with SSE2 when it is available. Both join a high
 * surrogate with the low one right after it into one code point, turn any other surrogate into
 * U+FFFD, and emit one to four bytes per code point. The two public functions choose the template
 * instance for the byte order at run time, so the loops themselves test no order.
 */
#include "utf16.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Example: U+00E9 is below 0x800, so it takes two bytes: 0xC0 | (0xE9 >> 6) is C3, and 0x80 |
// (0xE9 & 0x3F) is A9.
void PutUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

template <Utf16Order order>
char32_t UnitAt(const unsigned char* bytes, size_t i) {
  const unsigned first = bytes[2 * i];
  const unsigned second = bytes[2 * i + 1];
  // Bytes 41 00 read as 0x0041 little-endian and as 0x4100 big-endian.
  return static_cast<char32_t>(order == Utf16Order::LittleEndian ? first | (second << 8) : (first << 8) | second);
}

template <Utf16Order order>
void AppendUnits(const unsigned char* bytes, size_t units, std::string& out) {
  // Three bytes a unit bound the output: a surrogate pair yields four bytes from two units.
  out.reserve(out.size() + units * 3);
  for (size_t i = 0; i < units; ++i) {
    char32_t u = UnitAt<order>(bytes, i);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    // A high surrogate that is the last unit in range is not paired with bytes beyond it, so it
    // becomes U+FFFD below.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t low = UnitAt<order>(bytes, i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four
        // bytes.
        PutUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = kReplacement;
    PutUtf8(u, out);
  }
}

// Writes the units from i on as long as sixteen in a row are ASCII, one
// byte each; returns the first unit not written.
template <Utf16Order order>
size_t WriteAsciiRun(const unsigned char* bytes, size_t i, size_t units, char*& out) {
#if defined(__SSE2__)
  // Any bit at 0x80 or above in a 16-bit unit marks it as not ASCII.
  const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  for (; i + 16 <= units; i += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * i + 16));
    if constexpr (order == Utf16Order::BigEndian) {
      // Swapping the two bytes of each lane puts big-endian units in host order, so the mask and
      // the pack see the values themselves.
      a = _mm_or_si128(_mm_slli_epi16(a, 8), _mm_srli_epi16(a, 8));
      b = _mm_or_si128(_mm_slli_epi16(b, 8), _mm_srli_epi16(b, 8));
    }
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), nonAscii);
    // When any lane of either block has a high bit, the whole block of sixteen is left to the
    // scalar loop.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF) break;
    // The saturating pack is exact here, since every unit is below 0x80.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
    out += 16;
  }
#endif
  // Without SSE2, i comes back unchanged and the scalar loop does all the work.
  return i;
}

// The fast form of AppendUnits, into memory with room for the result.
template <Utf16Order order>
char* WriteUnits(const unsigned char* bytes, size_t units, char* out) {
  for (size_t i = WriteAsciiRun<order>(bytes, 0, units, out); i < units; ++i) {
    char32_t u = UnitAt<order>(bytes, i);
    if (u < 0x80) {
      *out++ = static_cast<char>(u);
      // Past a line's end: the next line may be plain ASCII again.
      if (u == '\n') i = WriteAsciiRun<order>(bytes, i + 1, units, out) - 1;
      continue;
    }
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      const char32_t low = UnitAt<order>(bytes, i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
        // Skips the low surrogate just consumed.
        ++i;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = kReplacement;
    // Below 0x800 takes a lead byte plus the final continuation byte; otherwise two bytes precede
    // that final byte.
    if (u < 0x800) {
      *out++ = static_cast<char>(0xC0 | (u >> 6));
    } else {
      *out++ = static_cast<char>(0xE0 | (u >> 12));
      *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

}  // namespace

char* WriteUtf16AsUtf8(const unsigned char* bytes, size_t units, Utf16Order order, char* out) {
  return order == Utf16Order::LittleEndian ? WriteUnits<Utf16Order::LittleEndian>(bytes, units, out)
                                           : WriteUnits<Utf16Order::BigEndian>(bytes, units, out);
}

void AppendUtf16AsUtf8(const unsigned char* bytes, size_t units, Utf16Order order, std::string& out) {
  if (order == Utf16Order::LittleEndian) {
    AppendUnits<Utf16Order::LittleEndian>(bytes, units, out);
  } else {
    AppendUnits<Utf16Order::BigEndian>(bytes, units, out);
  }
}
