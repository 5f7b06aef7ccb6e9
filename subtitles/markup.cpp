#include "markup.h"

#include <algorithm>
#include <optional>

#include "color_names.h"
#include "trim.h"
#include "webvtt_time.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsHexDigits(std::string_view s) {
  for (char c : s) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

bool EqualsFolded(std::string_view a, std::string_view lower) {
  if (a.size() != lower.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != lower[i]) return false;
  }
  return true;
}

// A value written "&HBBGGRR&" (the '&'s and the 'H' optional, as files
// write it) as 0xRRGGBB; false when it holds no hex digits or others.
bool ParseBgr(std::string_view s, uint32_t& rgb) {
  if (!s.empty() && s.front() == '&') s.remove_prefix(1);
  if (!s.empty() && (s.front() == 'H' || s.front() == 'h')) s.remove_prefix(1);
  if (!s.empty() && s.back() == '&') s.remove_suffix(1);
  if (s.empty() || s.size() > 8) return false;
  uint32_t bgr = 0;
  for (char c : s) {
    uint32_t v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else return false;
    bgr = bgr << 4 | v;
  }
  rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
  return true;
}

// A decimal value of an override tag; nullopt when empty or not a number.
std::optional<long> TagNumber(std::string_view s) {
  s = TrimBlanks(s);
  if (s.empty() || s.size() > 9) return std::nullopt;
  long v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Code point cp as UTF-8.
std::string Utf8(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// The character reference at the start of s ("&amp;", "&#39;", "&#x27;"):
// its length, and its character as UTF-8 in decoded; 0 when s starts with
// none. A numeric reference to a control character, a surrogate or beyond
// U+10FFFF is none.
size_t CharacterReference(std::string_view s, std::string& decoded) {
  static constexpr struct {
    std::string_view name;
    std::string_view text;
  } kNamed[] = {{"amp;", "&"},   {"lt;", "<"},   {"gt;", ">"},
                {"quot;", "\""}, {"apos;", "'"}, {"nbsp;", "\xC2\xA0"},
                {"lrm;", "\xE2\x80\x8E"}, {"rlm;", "\xE2\x80\x8F"}};
  const std::string_view rest = s.substr(1);
  for (const auto& named : kNamed) {
    if (rest.starts_with(named.name)) {
      decoded = named.text;
      return 1 + named.name.size();
    }
  }
  if (!rest.starts_with('#')) return 0;
  size_t i = 1;
  const bool hex = i < rest.size() && (rest[i] == 'x' || rest[i] == 'X');
  if (hex) ++i;
  const size_t digitsStart = i;
  uint32_t cp = 0;
  // Eight digits at most: the value stays within 32 bits.
  while (i < rest.size() && i - digitsStart < 8 && (hex ? IsHexDigit(rest[i]) : IsDigit(rest[i]))) {
    const char c = rest[i];
    const uint32_t v = IsDigit(c) ? c - '0' : LowerAscii(c) - 'a' + 10;
    cp = cp * (hex ? 16 : 10) + v;
    ++i;
  }
  if (i == digitsStart || i >= rest.size() || rest[i] != ';') return 0;
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  decoded = Utf8(cp);
  return 1 + i + 1;
}

// The tags of WebVTT that style nothing here: not shown, no effect.
bool IsUnstyledWebVttTag(std::string_view name) {
  return EqualsFolded(name, "c") || EqualsFolded(name, "v") || EqualsFolded(name, "lang") ||
         EqualsFolded(name, "ruby") || EqualsFolded(name, "rt");
}

// Steps over the classes of a WebVTT tag (".loud.yellow") from s[i]; false
// when one of them is empty.
bool SkipClasses(std::string_view s, size_t& i) {
  while (i < s.size() && s[i] == '.') {
    const size_t start = ++i;
    while (i < s.size() && !IsBlank(s[i]) && s[i] != '.' && s[i] != '>') ++i;
    if (i == start) return false;
  }
  return true;
}

// The length of the inline timestamp ("<00:01.500>") at the start of s, 0
// when there is none.
size_t InlineTimestamp(std::string_view s) {
  int32_t ms;
  const size_t used = ReadWebVttTimestamp(s.substr(1), ms);
  if (used == 0 || used + 1 >= s.size() || s[used + 1] != '>') return 0;
  return used + 2;
}

// The parser's running state over one cue.
class MarkupParser {
 public:
  StyledText Parse(std::string_view text) {
    size_t start = 0;
    while (true) {
      size_t end = start;
      while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
      ParseLine(text.substr(start, end - start));
      if (end == text.size()) break;
      start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    for (StyledLine& line : out_) {
      for (StyledRun& run : line) Underlay(run.Style, cueStyle_);
      Coalesce(line);
    }
    return std::move(out_);
  }

 private:
  // Styles that tags switch on and off; a count, so that nested tags of one
  // kind close one by one.
  struct Emphasis {
    int Italic = 0, Bold = 0, Underline = 0, StrikeOut = 0;
  };

  Emphasis emphasis_;
  std::optional<uint32_t> color_;               // set by a tag, else the line's or cue's
  std::vector<std::optional<uint32_t>> fonts_;  // colour before each open <font>
  bool drawing_ = false;                        // inside a \p drawing
  static constexpr size_t kUnknown = std::string_view::npos - 1;
  size_t closeAt_ = kUnknown;                   // see NextClose
  // No tag of the angle-bracket family is longer; a longer one is text.
  static constexpr size_t kLongestTag = 512;
  // No character reference is longer ("&#x0010FFFF;").
  static constexpr size_t kLongestReference = 16;
  TextStyle lineStyle_;
  TextStyle cueStyle_;
  std::string decoded_;  // the character reference read last
  StyledText out_;

  TextStyle Current() const {
    TextStyle s;
    s.Italic = emphasis_.Italic > 0;
    s.Bold = emphasis_.Bold > 0;
    s.Underline = emphasis_.Underline > 0;
    s.StrikeOut = emphasis_.StrikeOut > 0;
    if (color_) {
      s.HasColor = true;
      s.Color = *color_;
    }
    return s;
  }

  // Adds what under sets, keeping a colour of s.
  static void Underlay(TextStyle& s, const TextStyle& under) {
    s.Italic |= under.Italic;
    s.Bold |= under.Bold;
    s.Underline |= under.Underline;
    s.StrikeOut |= under.StrikeOut;
    if (!s.HasColor && under.HasColor) {
      s.HasColor = true;
      s.Color = under.Color;
    }
  }

  static void Coalesce(StyledLine& line) {
    size_t kept = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (kept > 0 && line[kept - 1].Style == line[i].Style && line[kept - 1].Literal == line[i].Literal) {
        line[kept - 1].Text += line[i].Text;
      } else {
        if (kept != i) line[kept] = std::move(line[i]);
        ++kept;
      }
    }
    line.resize(kept);
  }

  void Emit(std::string_view piece, bool literal = false) {
    if (piece.empty() || drawing_) return;
    StyledLine& line = out_.back();
    const TextStyle style = Current();
    if (!line.empty() && line.back().Style == style && line.back().Literal == literal) {
      line.back().Text.append(piece);
    } else {
      line.push_back({std::string(piece), style, literal});
    }
  }

  void ParseLine(std::string_view line) {
    out_.emplace_back();
    lineStyle_ = TextStyle();
    closeAt_ = kUnknown;
    size_t plain = 0;  // start of the text not yet emitted
    size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      const bool mark =
          c == '<' || c == '{' || c == '&' || (c == '\\' && i + 1 < line.size() && line[i + 1] == 'h');
      if (!mark) {
        ++i;
        continue;
      }
      // The text before a mark is shown in the style before it.
      Emit(line.substr(plain, i - plain));
      plain = i;
      size_t used = 0;
      if (c == '<') {
        used = AngleTag(line.substr(i, kLongestTag));
      } else if (c == '{') {
        const size_t close = NextClose(line, i);
        if (close != std::string_view::npos) {
          const std::string_view block = line.substr(i, close - i + 1);
          used = block.size() > 1 && block[1] == '\\' ? OverrideBlock(block) : ControlCode(block);
        }
      } else if (c == '&') {
        used = CharacterReference(line.substr(i, kLongestReference), decoded_);
        if (used != 0) Emit(decoded_, true);
      } else {
        Emit(" ");  // \h
        used = 2;
      }
      if (used == 0) {
        ++i;  // not markup: the character stays text
        continue;
      }
      i += used;
      plain = i;
    }
    Emit(line.substr(plain));
    for (StyledRun& run : out_.back()) Underlay(run.Style, lineStyle_);
  }

  // ---------------------------------------------------------------- <tags>

  // The length of the tag at the start of s and its effect applied, or 0
  // when s does not start with a tag this markup knows (nothing changes).
  size_t AngleTag(std::string_view s) {
    if (s.size() > 1 && IsDigit(s[1])) return InlineTimestamp(s);
    size_t i = 1;
    const bool closing = i < s.size() && s[i] == '/';
    if (closing) ++i;
    const size_t nameStart = i;
    while (i < s.size() && IsAsciiLetter(s[i])) ++i;
    const std::string_view name = s.substr(nameStart, i - nameStart);
    int* count = nullptr;
    if (EqualsFolded(name, "i")) count = &emphasis_.Italic;
    else if (EqualsFolded(name, "b")) count = &emphasis_.Bold;
    else if (EqualsFolded(name, "u")) count = &emphasis_.Underline;
    else if (EqualsFolded(name, "s")) count = &emphasis_.StrikeOut;
    const bool unstyled = !count && IsUnstyledWebVttTag(name);
    if (!count && !unstyled && !EqualsFolded(name, "font")) return 0;

    std::optional<uint32_t> fontColor;
    if (!closing && (count || unstyled) && !SkipClasses(s, i)) return 0;
    if (!closing && unstyled && i < s.size() && IsBlank(s[i])) {
      i = s.find('>', i);  // an annotation: <v Name>, <lang en>
      if (i == std::string_view::npos) return 0;
    } else if (count || unstyled || closing) {
      while (i < s.size() && IsBlank(s[i])) ++i;
      if (i >= s.size() || s[i] != '>') return 0;
    } else {
      if (!FontAttributes(s, i, fontColor)) return 0;
    }
    ++i;  // the '>'
    if (unstyled) return i;

    if (count) {
      if (closing) {
        if (*count > 0) --*count;
      } else {
        ++*count;
      }
    } else if (closing) {
      if (!fonts_.empty()) {
        color_ = fonts_.back();
        fonts_.pop_back();
      }
    } else {
      fonts_.push_back(color_);
      if (fontColor) color_ = fontColor;
    }
    return i;
  }

  // Reads the attributes of a <font> tag from s[i] up to its '>' (i stops
  // on it); false when they are not well formed. A colour that no name or
  // number gives leaves the colour as it is.
  static bool FontAttributes(std::string_view s, size_t& i, std::optional<uint32_t>& color) {
    while (true) {
      const size_t before = i;
      while (i < s.size() && IsBlank(s[i])) ++i;
      if (i >= s.size()) return false;
      if (s[i] == '>') return true;
      if (i == before) return false;  // a blank comes before each attribute
      const size_t nameStart = i;
      while (i < s.size() && (IsAsciiLetter(s[i]) || s[i] == '-')) ++i;
      const std::string_view name = s.substr(nameStart, i - nameStart);
      if (name.empty()) return false;
      while (i < s.size() && IsBlank(s[i])) ++i;
      if (i >= s.size() || s[i] != '=') return false;
      ++i;
      while (i < s.size() && IsBlank(s[i])) ++i;
      if (i >= s.size()) return false;
      std::string_view value;
      if (s[i] == '"' || s[i] == '\'') {
        const size_t close = s.find(s[i], i + 1);
        if (close == std::string_view::npos) return false;
        value = s.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        const size_t valueStart = i;
        while (i < s.size() && !IsBlank(s[i]) && s[i] != '>') ++i;
        value = s.substr(valueStart, i - valueStart);
        if (value.empty()) return false;
      }
      uint32_t rgb;
      if (EqualsFolded(name, "color") && ParseColorText(TrimBlanks(value), rgb)) color = rgb;
    }
  }

  // ---------------------------------------------------------------- {\blocks}

  // The position of the first '}' at or after from in line, npos when none.
  // Kept from one call to the next, so that a line of many '{' is searched
  // once, not once for each.
  size_t NextClose(std::string_view line, size_t from) {
    if (closeAt_ == kUnknown || (closeAt_ != std::string_view::npos && closeAt_ < from)) {
      closeAt_ = line.find('}', from);
    }
    return closeAt_;
  }

  // s is "{\...}" up to the first '}': its tags applied; its length.
  size_t OverrideBlock(std::string_view s) {
    const std::string_view body = s.substr(1, s.size() - 2);
    size_t i = 0;
    while (i < body.size()) {
      if (body[i] != '\\') {
        ++i;
        continue;
      }
      ++i;
      const size_t nameStart = i;
      if (i + 1 < body.size() && IsDigit(body[i]) && IsAsciiLetter(body[i + 1])) ++i;  // \1c
      while (i < body.size() && IsAsciiLetter(body[i])) ++i;
      const std::string_view name = body.substr(nameStart, i - nameStart);
      const size_t argStart = i;
      int depth = 0;
      while (i < body.size() && (depth > 0 || body[i] != '\\')) {
        if (body[i] == '(') ++depth;
        else if (body[i] == ')' && depth > 0) --depth;
        ++i;
      }
      OverrideTag(name, body.substr(argStart, i - argStart));
    }
    return s.size();
  }

  void OverrideTag(std::string_view name, std::string_view arg) {
    if (name == "i" || name == "u" || name == "s") {
      int& count = name == "i" ? emphasis_.Italic : name == "u" ? emphasis_.Underline : emphasis_.StrikeOut;
      const std::optional<long> v = TagNumber(arg);
      if (!v && !TrimBlanks(arg).empty()) return;
      count = v && *v != 0 ? 1 : 0;
    } else if (name == "b") {
      // 1 or a weight of 700 and more is bold; 0, no value or a lighter weight is not.
      const std::optional<long> v = TagNumber(arg);
      if (!v && !TrimBlanks(arg).empty()) return;
      emphasis_.Bold = v && (*v == 1 || *v >= 700) ? 1 : 0;
    } else if (name == "c" || name == "1c") {
      uint32_t rgb;
      if (TrimBlanks(arg).empty()) color_.reset();
      else if (ParseBgr(TrimBlanks(arg), rgb)) color_ = rgb;
    } else if (!name.empty() && name[0] == 'r') {
      emphasis_ = Emphasis();
      color_.reset();
    } else if (name == "p") {
      const std::optional<long> v = TagNumber(arg);
      if (v) drawing_ = *v > 0;
    }
  }

  // ---------------------------------------------------------------- {y:i}

  // s is "{...}" up to the first '}': when it is a MicroDVD control code,
  // its style applied to the line or (upper case) the cue and its length;
  // otherwise 0.
  size_t ControlCode(std::string_view s) {
    if (s.size() < 4 || s[2] != ':') return 0;
    const char letter = s[1];
    const std::string_view known = "yYcCfFsSpPhHoO";
    if (known.find(letter) == std::string_view::npos) return 0;
    const std::string_view value = s.substr(3, s.size() - 4);
    TextStyle& target = letter >= 'A' && letter <= 'Z' ? cueStyle_ : lineStyle_;
    if (letter == 'y' || letter == 'Y') {
      size_t start = 0;
      while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) comma = value.size();
        const std::string_view item = TrimBlanks(value.substr(start, comma - start));
        if (EqualsFolded(item, "i")) target.Italic = true;
        else if (EqualsFolded(item, "b")) target.Bold = true;
        else if (EqualsFolded(item, "u")) target.Underline = true;
        else if (EqualsFolded(item, "s")) target.StrikeOut = true;
        start = comma + 1;
      }
    } else if (letter == 'c' || letter == 'C') {
      const std::string_view v = TrimBlanks(value);
      uint32_t rgb;
      if (v.size() >= 2 && v.size() <= 7 && v[0] == '$' && IsHexDigits(v.substr(1)) && ParseBgr(v.substr(1), rgb)) {
        target.HasColor = true;
        target.Color = rgb;
      }
    }
    return s.size();
  }
};

// Appends bytes to a line's last run when the style matches, else as a new run.
void Append(StyledLine& line, std::string_view bytes, const TextStyle& style) {
  if (!line.empty() && line.back().Style == style) {
    line.back().Text.append(bytes);
  } else {
    line.push_back({std::string(bytes), style});
  }
}

// Bytes of the UTF-8 sequence that starts with lead (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

StyledText ParseMarkup(std::string_view text) { return MarkupParser().Parse(text); }

void ApplyMnemonics(StyledText& text) {
  for (StyledLine& line : text) {
    bool rewrite = false;
    for (const StyledRun& run : line) rewrite |= run.Literal || run.Text.find('&') != std::string::npos;
    if (!rewrite) continue;
    StyledLine out;
    bool pending = false;  // a single '&' waits for the character it marks
    for (const StyledRun& run : line) {
      const std::string& s = run.Text;
      size_t i = 0;
      while (i < s.size()) {
        if (s[i] == '&' && !pending && !run.Literal) {
          pending = true;
          ++i;
          continue;
        }
        size_t len = std::min(SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        if (pending) {
          pending = false;
          TextStyle marked = run.Style;
          if (s[i] != '&' || run.Literal) marked.Underline = true;
          Append(out, std::string_view(s).substr(i, len), marked);
          i += len;
          continue;
        }
        // Plain text up to the next '&' (Literal text to its end).
        size_t next = run.Literal ? std::string::npos : s.find('&', i);
        if (next == std::string::npos) next = s.size();
        Append(out, std::string_view(s).substr(i, next - i), run.Style);
        i = next;
      }
    }
    line = std::move(out);
  }
}
