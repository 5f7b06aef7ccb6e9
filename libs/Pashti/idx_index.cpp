/*
 * Parses .idx text into header lines for the decoder and, per language, the times and .sub
 * positions of its pictures. IdxReader takes one line at a time: "id:" and "alt:" lines end the
 * header and choose the current language, "delay:" shifts the timestamps that follow, and
 * "timestamp:" lines append to the current language's slot. Finish gathers the slots that have
 * entries, in index order, and resets the reader. ParseIdx feeds the reader from a string and
 * ReadIdxFile from 64 KiB file chunks, and both split lines at CR, LF or CR LF.
 */
#include "idx_index.h"

#include <algorithm>

#include "input_file.h"
#include "trim.h"

namespace pashti {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

bool TakePrefix(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

// 1 to 9 decimal digits: never overflows, whatever a line holds.
std::optional<int64_t> TakeDecimal(std::string_view& s) {
  int64_t v = 0;
  // Digits past the ninth stay in s, where the caller's next check sees them; in a clock field
  // that makes the line fail.
  size_t n = 0;
  while (n < s.size() && n < 9 && IsDigit(s[n])) v = v * 10 + (s[n++] - '0');
  if (n == 0) return std::nullopt;
  s.remove_prefix(n);
  return v;
}

// 1 to 16 hexadecimal digits.
std::optional<uint64_t> TakeHex(std::string_view& s) {
  uint64_t v = 0;
  size_t n = 0;
  for (; n < s.size() && n < 16; ++n) {
    const char c = s[n];
    int d;
    if (IsDigit(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    // Sixteen hex digits fill exactly 64 bits, so no shift loses a digit; a 17th digit stays in s.
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  if (n == 0) return std::nullopt;
  s.remove_prefix(n);
  return v;
}

// "h:m:s:ms" as milliseconds.
std::optional<int64_t> TakeClock(std::string_view& s) {
  int64_t parts[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !TakePrefix(s, ":")) return std::nullopt;
    const auto v = TakeDecimal(s);
    if (!v) return std::nullopt;
    parts[i] = *v;
  }
  // "00:01:02:345" gives ((0*60+1)*60+2)*1000+345 = 62345. Fields are not range-checked, so
  // "0:0:0:2000" gives 2000.
  return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000 + parts[3];
}

}  // namespace

IdxReader::IdxReader() : byIndex_(kMaxLanguages) {
  for (int i = 0; i < kMaxLanguages; ++i) byIndex_[static_cast<size_t>(i)].index = i;
}

void IdxReader::AddLine(std::string_view line) {
  // A longer line is cut before any key is looked for, so only its first kMaxIdxLine bytes are
  // parsed.
  if (line.size() > kMaxIdxLine) line = line.substr(0, kMaxIdxLine);
  std::string_view rest = line;
  if (TakePrefix(rest, "id:")) {
    // From the first "id:" or "alt:" line on, no further line is collected as header text.
    headerDone_ = true;
    StartLanguage(rest);
  } else if (TakePrefix(rest, "timestamp:")) {
    AddTimestamp(rest);
  } else if (TakePrefix(rest, "alt:")) {
    headerDone_ = true;
    alt_.assign(TrimBlanks(rest));
  } else if (TakePrefix(rest, "delay:")) {
    SkipBlanks(rest);
    int64_t sign = 1;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
      sign = rest.front() == '-' ? -1 : 1;
      rest.remove_prefix(1);
    }
    // A "delay:" line without a valid clock keeps the previous delay. "delay: -00:00:01:500" gives
    // -1500 and applies only to the timestamp lines after it.
    if (const auto clock = TakeClock(rest)) delayMs_ = sign * *clock;
  } else if (TakePrefix(rest, "langidx:")) {
    SkipBlanks(rest);
    // The value is kept unchecked here; Finish keeps it only when that language has entries.
    if (const auto v = TakeDecimal(rest)) langidx_ = *v;
  } else if (!headerDone_ && !line.empty() && line.front() != '#') {
    // A line that would take the header past kMaxIdxHeader is dropped whole, while a later,
    // shorter line may still fit.
    if (index_.header.size() + line.size() + 1 <= kMaxIdxHeader) {
      index_.header.append(line);
      index_.header.push_back('\n');
    }
  }
}

// "id: en, index: 0". A line that does not say so counts as "und", index 0,
// as the format's other readers take it.
void IdxReader::StartLanguage(std::string_view rest) {
  // Clearing here keeps an "alt:" name given for one language from naming the next.
  alt_.clear();
  const size_t comma = rest.find(',');
  std::string_view code = TrimBlanks(rest.substr(0, comma));
  std::string_view tail = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  SkipBlanks(tail);
  std::optional<int64_t> number;
  // An empty code, a code over 63 bytes, or a missing "index:" makes the line count as "und" with
  // index 0, as in "id: en" or "id: , index: 3".
  if (!code.empty() && code.size() <= 63 && TakePrefix(tail, "index:")) {
    SkipBlanks(tail);
    number = TakeDecimal(tail);
  }
  if (!number) {
    id_ = "und";
    current_ = 0;
    return;
  }
  id_.assign(code);
  // Higher indexes name no substream of a .sub: their lines are dropped.
  current_ = *number < kMaxLanguages ? static_cast<int>(*number) : -1;
}

// "timestamp: 00:01:02:345, filepos: 000012800". A line that says otherwise,
// or one before any usable "id:" line, is left out.
void IdxReader::AddTimestamp(std::string_view rest) {
  if (current_ < 0 || entries_ >= kMaxIdxEntries) return;
  SkipBlanks(rest);
  const auto clock = TakeClock(rest);
  if (!clock) return;
  SkipBlanks(rest);
  if (!TakePrefix(rest, ",")) return;
  SkipBlanks(rest);
  if (!TakePrefix(rest, "filepos:")) return;
  SkipBlanks(rest);
  const auto pos = TakeHex(rest);
  if (!pos) return;
  IdxLanguage& lang = byIndex_[static_cast<size_t>(current_)];
  // The name is fixed at a language's first entry, so an "alt:" that comes after it renames
  // nothing.
  if (lang.entries.empty()) lang.name = alt_.empty() ? id_ : alt_;
  // The delay is added here, so a negative delay can make a timestamp negative.
  lang.entries.push_back({*clock + delayMs_, *pos});
  ++entries_;
}

IdxIndex IdxReader::Finish() {
  IdxIndex out = std::move(index_);
  for (IdxLanguage& lang : byIndex_) {
    if (lang.entries.empty()) continue;
    if (langidx_ && *langidx_ == lang.index) out.langidx = lang.index;
    out.languages.push_back(std::move(lang));
  }
  *this = IdxReader();
  return out;
}

IdxIndex ParseIdx(std::string_view text) {
  IdxReader reader;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    reader.AddLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    // CR LF is one line end; a lone CR or LF is one too.
    const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return reader.Finish();
}

std::optional<IdxIndex> ReadIdxFile(const std::string& path) {
  const InputFile file(path, std::nothrow);
  if (!file.IsOpen()) return std::nullopt;
  IdxReader reader;
  // line holds only a line that spans chunks; a line that lies within one chunk is passed on
  // without a copy.
  std::string line;  // the line being read, cut at kMaxIdxLine + 1 bytes
  bool afterCr = false;
  std::vector<char> chunk(1 << 16);
  uint64_t offset = 0;
  for (;;) {
    const size_t got = file.ReadAt(offset, chunk.data(), chunk.size());
    if (got == 0) break;
    offset += got;
    size_t i = 0;
    // An LF right after a CR (also across chunks) ends no second line.
    if (afterCr && chunk[0] == '\n') i = 1;
    afterCr = false;
    while (i < got) {
      const char* base = chunk.data();
      size_t end = i;
      while (end < got && base[end] != '\r' && base[end] != '\n') ++end;
      if (end == got) {  // the line goes on in the next chunk
        // At most kMaxIdxLine + 1 bytes are kept, enough for AddLine to see the line as too long
        // and cut it; once over the limit, further pieces are skipped.
        if (line.size() <= kMaxIdxLine) line.append(base + i, std::min(end - i, kMaxIdxLine + 1 - line.size()));
        break;
      }
      if (line.empty()) {
        reader.AddLine(std::string_view(base + i, end - i));
      } else {
        if (line.size() <= kMaxIdxLine) line.append(base + i, std::min(end - i, kMaxIdxLine + 1 - line.size()));
        reader.AddLine(line);
        line.clear();
      }
      if (base[end] == '\r') {
        if (end + 1 == got) afterCr = true;
        else if (base[end + 1] == '\n') ++end;
      }
      i = end + 1;
    }
  }
  // A last line without a line end is still read.
  if (!line.empty()) reader.AddLine(line);
  return reader.Finish();
}

}  // namespace pashti
