#include "retime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "errors.h"
#include "input_file.h"
#include "layout.h"
#include "replacement_file.h"
#include "trim.h"
#include "utf16.h"

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

int64_t NewTime(int64_t ms, const Retiming& t) {
  return std::max<int64_t>(0, std::llround((static_cast<double>(ms) - t.OffsetMs) * t.Factor));
}

// A clock time written as [h:]m:s[.,]fraction or h:m:s (TMPlayer) at pos:
// its value in ms and how it was written, so the new one is written alike.
struct ClockToken {
  size_t Begin = 0, End = 0;
  int Fields = 0;            // 2 or 3 colon-separated fields
  size_t FirstWidth = 0;     // digits of the first field
  char FractionMark = 0;     // '.', ',' or 0 when none
  size_t FractionDigits = 0;
  int64_t Ms = 0;
};

bool ReadNumber(std::string_view s, size_t& i, int64_t& value, size_t& width) {
  const size_t start = i;
  value = 0;
  while (i < s.size() && Digit(s[i]) && i - start < 9) value = value * 10 + (s[i++] - '0');
  width = i - start;
  return width > 0;
}

bool ReadClock(std::string_view s, size_t pos, ClockToken& tok) {
  size_t i = pos;
  int64_t f[3] = {};
  size_t width = 0;
  int n = 0;
  if (!ReadNumber(s, i, f[n++], tok.FirstWidth)) return false;
  while (n < 3 && i + 1 < s.size() && s[i] == ':' && Digit(s[i + 1])) {
    ++i;
    if (!ReadNumber(s, i, f[n++], width)) return false;
  }
  if (n < 2) return false;
  tok.Begin = pos;
  tok.Fields = n;
  int64_t fraction = 0;
  tok.FractionMark = 0;
  tok.FractionDigits = 0;
  if (i + 1 < s.size() && (s[i] == '.' || s[i] == ',') && Digit(s[i + 1])) {
    tok.FractionMark = s[i++];
    ReadNumber(s, i, fraction, tok.FractionDigits);
  }
  tok.End = i;
  const int64_t seconds = n == 3 ? f[0] * 3600 + f[1] * 60 + f[2] : f[0] * 60 + f[1];
  double fractionMs = 0;
  if (tok.FractionDigits > 0) fractionMs = fraction * 1000.0 / std::pow(10.0, static_cast<double>(tok.FractionDigits));
  tok.Ms = seconds * 1000 + std::llround(fractionMs);
  return true;
}

std::string WriteClock(const ClockToken& tok, int64_t ms) {
  const int64_t unit = tok.FractionDigits == 0 ? 1000 : tok.FractionDigits == 1 ? 100 : tok.FractionDigits == 2 ? 10 : 1;
  int64_t v = (ms + unit / 2) / unit * unit;
  const int64_t frac = v % 1000;
  int64_t sec = v / 1000;
  char buf[64];
  std::string out;
  if (tok.Fields == 3 || sec >= 3600) {  // an hour or more needs its hours field
    std::snprintf(buf, sizeof buf, "%0*lld:%02lld:%02lld", static_cast<int>(tok.FirstWidth),
                  static_cast<long long>(sec / 3600), static_cast<long long>(sec / 60 % 60), static_cast<long long>(sec % 60));
  } else {
    std::snprintf(buf, sizeof buf, "%0*lld:%02lld", static_cast<int>(tok.FirstWidth), static_cast<long long>(sec / 60),
                  static_cast<long long>(sec % 60));
  }
  out = buf;
  if (tok.FractionMark) {
    std::snprintf(buf, sizeof buf, "%c%03lld", tok.FractionMark, static_cast<long long>(frac));
    out += std::string(buf, 1 + std::min<size_t>(3, tok.FractionDigits));
    for (size_t extra = 3; extra < tok.FractionDigits; ++extra) out += '0';
  }
  return out;
}

// Rewrites the first `count` clock times found in line from pos on.
std::string RetimeClocks(std::string_view line, size_t pos, int count, const Retiming& t) {
  std::string out(line.substr(0, pos));
  size_t i = pos;
  while (i < line.size() && count > 0) {
    ClockToken tok;
    if (Digit(line[i]) && (i == 0 || !Digit(line[i - 1])) && ReadClock(line, i, tok)) {
      out += WriteClock(tok, NewTime(tok.Ms, t));
      i = tok.End;
      --count;
      continue;
    }
    out += line[i++];
  }
  out.append(line.substr(i));
  return out;
}

// A SubStation "Dialogue:" line: the start and end are its second and
// third comma-separated fields.
std::string RetimeDialogue(std::string_view line, const Retiming& t) {
  const size_t colon = line.find(':');
  size_t comma = line.find(',', colon);
  if (comma == std::string_view::npos) return std::string(line);
  return RetimeClocks(line, comma + 1, 2, t);
}

// MicroDVD "{start}{end}text": both frames move by the offset in frames and
// scale by the frame factor.
std::string RetimeFrames(std::string_view line, const Retiming& t) {
  const double shift = t.OffsetMs * t.MovieRate / 1000.0;
  std::string out;
  size_t i = 0;
  for (int k = 0; k < 2 && i < line.size() && line[i] == '{'; ++k) {
    size_t j = i + 1;
    int64_t v = 0;
    size_t w = 0;
    if (!ReadNumber(line, j, v, w) || j >= line.size() || line[j] != '}') break;
    out += '{' + std::to_string(std::max<int64_t>(0, std::llround((static_cast<double>(v) - shift) * t.FrameFactor))) + '}';
    i = j + 1;
  }
  out.append(line.substr(i));
  return out;
}

// "{1}{1}23.976": the frame rate a MicroDVD file was made for, kept as it is.
bool IsFrameRateLine(std::string_view line) {
  if (!line.starts_with("{1}{1}")) return false;
  const std::string_view rest = Trim(line.substr(6));
  return !rest.empty() && rest.find_first_not_of("0123456789.,") == std::string_view::npos;
}

std::string RetimeLine(std::string_view line, SubtitleLayout layout, const Retiming& t) {
  const std::string_view trimmed = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
  switch (layout) {
    case SubtitleLayout::MicroDvd:
      return trimmed.starts_with("{") && !IsFrameRateLine(trimmed) ? RetimeFrames(line, t) : std::string(line);
    case SubtitleLayout::SubStation:
      return trimmed.starts_with("Dialogue:") ? RetimeDialogue(line, t) : std::string(line);
    case SubtitleLayout::SubRip:
    case SubtitleLayout::WebVtt:
      return line.find("-->") != std::string_view::npos ? RetimeClocks(line, 0, 2, t) : std::string(line);
    case SubtitleLayout::SubViewer:
    case SubtitleLayout::TmPlayer: {
      // A timing line starts with a clock: "00:00:01.00,00:00:02.00" or
      // "0:00:01:text"; only SubViewer's has two.
      ClockToken tok;
      if (trimmed.empty() || !Digit(trimmed[0]) || !ReadClock(trimmed, 0, tok)) return std::string(line);
      return RetimeClocks(line, 0, layout == SubtitleLayout::SubViewer ? 2 : 1, t);
    }
    case SubtitleLayout::Unknown:
      break;
  }
  return std::string(line);
}

void AppendUtf16(std::string& out, uint32_t unit, Utf16Order order) {
  const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
  if (order == Utf16Order::LittleEndian) {
    out += lo;
    out += hi;
  } else {
    out += hi;
    out += lo;
  }
}

std::string Utf8AsUtf16(std::string_view text, Utf16Order order) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < text.size()) {
      cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F), len = 2;
    } else if ((c >> 4) == 14 && i + 2 < text.size()) {
      cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F), len = 3;
    } else if ((c >> 3) == 30 && i + 3 < text.size()) {
      cp = ((c & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F), len = 4;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendUtf16(out, 0xD800 | (cp >> 10), order);
      AppendUtf16(out, 0xDC00 | (cp & 0x3FF), order);
    } else {
      AppendUtf16(out, cp, order);
    }
  }
  return out;
}

// Calls each(line) for every line of text and appends what it returns to
// out, with the line's own end (CR LF, LF or CR) after it.
template <typename Each>
void ForEachLine(std::string_view text, std::string& out, Each each) {
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    out += each(text.substr(i, end - i));
    size_t next = end;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    out.append(text.substr(end, next - end));
    i = next;
  }
}

// "h:m:s:ms" at line[pos]: its value and end; false when not there.
bool ReadIdxClock(std::string_view line, size_t pos, int64_t& ms, size_t& end) {
  int64_t part[4];
  size_t i = pos, width = 0;
  for (int k = 0; k < 4; ++k) {
    if (k > 0 && (i >= line.size() || line[i++] != ':')) return false;
    if (!ReadNumber(line, i, part[k], width)) return false;
  }
  ms = ((part[0] * 60 + part[1]) * 60 + part[2]) * 1000 + part[3];
  end = i;
  return true;
}

std::string IdxClock(int64_t ms) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld:%03lld", static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return buf;
}

// "delay: [+-]h:m:s:ms": the delay it sets, when the line is one.
std::optional<int64_t> IdxDelay(std::string_view line) {
  if (!line.starts_with("delay:")) return std::nullopt;
  size_t i = line.find_first_not_of(" \t", 6);
  if (i == std::string_view::npos) return std::nullopt;
  int64_t sign = 1;
  if (line[i] == '-' || line[i] == '+') sign = line[i++] == '-' ? -1 : 1;
  int64_t ms = 0;
  size_t end = 0;
  if (!ReadIdxClock(line, i, ms, end)) return std::nullopt;
  return sign * ms;
}

}  // namespace

std::string RetimeIdxText(std::string_view text, const Retiming& timing) {
  std::string out;
  int64_t delay = 0;
  ForEachLine(text, out, [&](std::string_view line) -> std::string {
    if (const auto d = IdxDelay(line)) delay = *d;
    if (!line.starts_with("timestamp:")) return std::string(line);
    const size_t at = line.find_first_not_of(" \t", 10);
    int64_t ms = 0;
    size_t end = 0;
    if (at == std::string_view::npos || !ReadIdxClock(line, at, ms, end)) return std::string(line);
    // The picture shows at the written time plus the delay in force; the
    // delay stays, so the written time takes the whole move.
    const int64_t written = std::max<int64_t>(0, NewTime(ms + delay, timing) - delay);
    return std::string(line.substr(0, at)) + IdxClock(written) + std::string(line.substr(end));
  });
  return out;
}

std::string RetimeText(std::string_view text, const Retiming& timing) {
  size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  SubtitleLayout layout = SubtitleLayout::Unknown;
  for (size_t i = start; i < text.size() && layout == SubtitleLayout::Unknown;) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(i, end - i));
    if (!line.empty()) {
      layout = LayoutOfFirstLine(line);
      if (layout == SubtitleLayout::Unknown) return std::string(text);
    }
    i = end + 1;
  }
  std::string out(text.substr(0, start));
  // Lines keep their own ends (CR LF, LF or CR) as they were.
  ForEachLine(text.substr(start), out, [&](std::string_view line) { return RetimeLine(line, layout, timing); });
  return out;
}

void WriteRetimed(const std::string& source, const std::string& target, const Retiming& timing) {
  const std::string bytes = ReadWholeFile(source);
  std::string out;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const Utf16Order order = bytes[0] == '\xFF' ? Utf16Order::LittleEndian : Utf16Order::BigEndian;
    std::string utf8;
    AppendUtf16AsUtf8(reinterpret_cast<const unsigned char*>(bytes.data()) + 2, (bytes.size() - 2) / 2, order, utf8);
    out = bytes.substr(0, 2) + Utf8AsUtf16(RetimeText(utf8, timing), order);
  } else {
    out = RetimeText(bytes, timing);
  }
  ReplacementFile file(target, ReplacementFile::Kind::UserFile);
  file.Write(out.data(), out.size());
  file.Commit();
}

void WriteRetimedSet(const std::string& sourceIdx, const std::string& sourceSub, const std::string& targetIdx,
                     const Retiming& timing) {
  namespace fs = std::filesystem;
  const std::string out = RetimeIdxText(ReadWholeFile(sourceIdx), timing);
  // The pictures first: an index is never left without its pictures.
  const fs::path targetSub = fs::path(targetIdx).replace_extension(fs::path(sourceSub).extension());
  std::error_code same;
  if (!fs::equivalent(sourceSub, targetSub, same)) {
    // A link costs nothing and keeps one copy of the pictures; across file
    // systems a copy made as every written file is.
    const fs::path fresh = targetSub.string() + ".new-link";
    std::error_code linked;
    fs::remove(fresh, linked);
    fs::create_hard_link(sourceSub, fresh, linked);
    if (!linked) {
      fs::rename(fresh, targetSub, linked);
      if (linked) {
        fs::remove(fresh, same);
        throw FileCreateError(targetSub.string());
      }
    } else {
      const std::string pictures = ReadWholeFile(sourceSub);
      ReplacementFile copy(targetSub.string(), ReplacementFile::Kind::UserFile);
      copy.Write(pictures.data(), pictures.size());
      copy.Commit();
    }
  }
  ReplacementFile file(targetIdx, ReplacementFile::Kind::UserFile);
  file.Write(out.data(), out.size());
  file.Commit();
}
