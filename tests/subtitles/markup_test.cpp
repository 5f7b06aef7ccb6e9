// The markup parser: cue texts of each family to display lines of styled
// runs, and the label's ampersand rule over the visible text.
#include "markup.h"

#include <gtest/gtest.h>

#include <ostream>

#include "color_names.h"

namespace {

// A compact picture of styled text: lines joined by '|', each run written as
// its text, in brackets with its style letters when it has a style:
// i b u s, and #RRGGBB for a colour. "plain[i:slanted]". Neighbours of one
// style (a Literal run beside others) are written as one.
std::string Describe(const StyledText& text) {
  std::string out;
  for (size_t l = 0; l < text.size(); ++l) {
    if (l > 0) out += '|';
    for (size_t r = 0; r < text[l].size();) {
      const TextStyle& s = text[l][r].Style;
      std::string runs;
      for (; r < text[l].size() && text[l][r].Style == s; ++r) runs += text[l][r].Text;
      std::string style;
      if (s.Italic) style += 'i';
      if (s.Bold) style += 'b';
      if (s.Underline) style += 'u';
      if (s.StrikeOut) style += 's';
      if (s.HasColor) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", s.Color);
        style += hex;
      }
      out += style.empty() ? runs : "[" + style + ":" + runs + "]";
    }
  }
  return out;
}

struct Case {
  const char* text;
  const char* shown;
};

void ExpectAll(const std::vector<Case>& cases, bool mnemonics) {
  for (const Case& c : cases) {
    StyledText styled = ParseMarkup(c.text);
    if (mnemonics) ApplyMnemonics(styled);
    EXPECT_EQ(Describe(styled), c.shown) << "text: " << c.text;
  }
}

TEST(Markup, PlainTextAndLineBreaks) {
  ExpectAll({
                {"Hello", "Hello"},
                {"", ""},
                {"A\r\nB", "A|B"},
                {"A\rB\nC", "A|B|C"},
                {"A\r\n\r\nB", "A||B"},
                {"1 < 2 > 0 {not a code}", "1 < 2 > 0 {not a code}"},
                {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
            },
            false);
}

TEST(Markup, SubRipTags) {
  ExpectAll({
                {"<i>Hi</i> there", "[i:Hi] there"},
                {"<I>Hi</I>", "[i:Hi]"},
                {"<b>B</b><u>U</u><s>S</s>", "[b:B][u:U][s:S]"},
                // Tags act over line breaks and nest.
                {"<i>one\r\ntwo</i>", "[i:one]|[i:two]"},
                {"<b>a<i>b</i>c</b>", "[b:a][ib:b][b:c]"},
                {"<i>a<i>b</i>c</i>d", "[i:abc]d"},
                {"</i>stray close", "stray close"},
                {"<i >spaced</i >", "[i:spaced]"},
                {"<i>unclosed", "[i:unclosed]"},
            },
            false);
}

TEST(Markup, FontColors) {
  ExpectAll({
                {"<font color=\"#FF8000\">o</font>k", "[#FF8000:o]k"},
                {"<FONT COLOR='Red'>r</FONT>", "[#FF0000:r]"},
                {"<font color=yellow>y</font>", "[#FFFF00:y]"},
                {"<font color=\"#0f0\">g</font>", "[#00FF00:g]"},
                {"<font face=\"Arial\" color=\"blue\" size=\"20\">b</font>", "[#0000FF:b]"},
                {"<font face=\"Arial\">f</font>", "f"},
                // Nested fonts give back the outer colour.
                {"<font color=red>r<font color=blue>b</font>r</font>n", "[#FF0000:r][#0000FF:b][#FF0000:r]n"},
                // An unknown colour keeps the colour; the tag is still markup.
                {"<font color=\"nocolour\">x</font>", "x"},
                {"</font>x", "x"},
            },
            false);
}

TEST(Markup, BrokenOrUnknownAngleMarkupShowsAsWritten) {
  ExpectAll({
                {"<x>y</x>", "<x>y</x>"},
                {"<i", "<i"},
                {"a <i b", "a <i b"},
                {"< i>a", "< i>a"},
                {"<br>", "<br>"},
                {"<font color=\"red>x", "<font color=\"red>x"},
                {"<fontcolor=red>x", "<fontcolor=red>x"},
                {"<font color=>x", "<font color=>x"},
                {"<<i>a</i>", "<[i:a]"},
                // A tag does not reach over a line break.
                {"<font\r\ncolor=red>x", "<font|color=red>x"},
            },
            false);
}

TEST(Markup, SubStationOverrideBlocks) {
  ExpectAll({
                {"{\\i1}slanted{\\i0} upright", "[i:slanted] upright"},
                {"{\\b1}B{\\b0}{\\u1}U{\\u0}{\\s1}S{\\s0}", "[b:B][u:U][s:S]"},
                {"{\\b700}heavy{\\b400}light", "[b:heavy]light"},
                {"{\\i1\\b1}both{\\i}", "[ib:both]"},
                {"{\\c&H0000FF&}red{\\c} back", "[#FF0000:red] back"},
                {"{\\1c&HFF0000&}blue", "[#0000FF:blue]"},
                {"{\\c&h00ff00}green", "[#00FF00:green]"},
                {"{\\3c&H0000FF&}outline only", "outline only"},
                // Every other block is hidden and changes nothing.
                {"{\\an8}top", "top"},
                {"{\\pos(10,20)\\fnArial\\fs30}x", "x"},
                {"{\\t(0,500,\\i1)}x", "x"},
                {"{\\i1}a{\\r}b", "[i:a]b"},
                {"a\\hb", "a b"},
                {"{\\p1}m 0 0 l 10 0 10 10{\\p0}text", "text"},
                // Styles go on over line breaks (\N is a break in the cue already).
                {"{\\i1}one\r\ntwo", "[i:one]|[i:two]"},
                // A block not closed on its line shows as written.
                {"{\\i1 text", "{\\i1 text"},
                // A brace block without a backslash is text.
                {"{comment}x", "{comment}x"},
            },
            false);
}

TEST(Markup, MicroDvdControlCodes) {
  ExpectAll({
                {"{y:i}line one\r\nline two", "[i:line one]|line two"},
                {"{Y:i}line one\r\nline two", "[i:line one]|[i:line two]"},
                {"one\r\n{y:b}two", "one|[b:two]"},
                {"{y:u,s}x", "[us:x]"},
                {"{y:B}x", "[b:x]"},
                {"{c:$0000FF}red\r\nplain", "[#FF0000:red]|plain"},
                {"{C:$FF0000}a\r\nb", "[#0000FF:a]|[#0000FF:b]"},
                // A line's colour wins over the cue's, a tag's over both.
                {"{C:$FF0000}{c:$0000FF}a\r\nb", "[#FF0000:a]|[#0000FF:b]"},
                {"{c:$0000FF}a<font color=lime>b</font>", "[#FF0000:a][#00FF00:b]"},
                // An upper-case code styles the lines before it too.
                {"a\r\n{Y:i}b", "[i:a]|[i:b]"},
                {"{y:i}{Y:b}x\r\ny", "[ib:x]|[b:y]"},
                // Font, size, position, charset and offset codes are hidden.
                {"{f:Arial}{s:20}{P:1}{H:UTF-8}{o:5,5}x", "x"},
                {"{c:red}x", "x"},
                {"{q:1}x", "{q:1}x"},
                {"{y:i x", "{y:i x"},
            },
            false);
}

TEST(Markup, WebVttTags) {
  ExpectAll({
                {"<i.loud>a</i> <b.x.y>b</b> <u>c</u>", "[i:a] [b:b] [u:c]"},
                // Tags that style nothing here are not shown, with their closing tags.
                {"<c>x</c> <c.yellow.bg_blue>y</c>", "x y"},
                {"<v Roger Bingham>Hi</v> <v.loud Esme>Hey</v> <V>no name</V>", "Hi Hey no name"},
                {"<lang en-GB>colour</lang>", "colour"},
                {"<v Roger><i>one\r\ntwo</i></v>", "[i:one]|[i:two]"},
                // Ruby text in line after its base.
                {"<ruby>\xE6\xBC\xA2<rt>kan</rt></ruby>", "\xE6\xBC\xA2kan"},
                // Inline timestamps.
                {"a <00:00:01.500>b <01:02.000>c<100:00:00.5>", "a b c"},
                // What is none of these shows as written.
                {"<00:01>x <0:01.000>y <00:01.000 z", "<00:01>x <0:01.000>y <00:01.000 z"},
                {"<i.>a <c.>b <v Name", "<i.>a <c.>b <v Name"},
                {"<voice>x</c.x><i foo>", "<voice>x</c.x><i foo>"},
            },
            false);
}

TEST(Markup, CharacterReferences) {
  ExpectAll({
                {"Tom &amp; Jerry", "Tom & Jerry"},
                {"&lt;i&gt;not a tag&lt;/i&gt;", "<i>not a tag</i>"},
                {"<i>&lt;3</i>", "[i:<3]"},
                {"&quot;q&quot; &apos;a&#39;&#x27;&#X41;&#233;", "\"q\" 'a''A\xC3\xA9"},
                {"a&nbsp;b&lrm;&rlm;&#128512;", "a\xC2\xA0" "b\xE2\x80\x8E\xE2\x80\x8F\xF0\x9F\x98\x80"},
                // No references: no semicolon, upper case, unknown names, control
                // characters, surrogates, beyond U+10FFFF, too many digits.
                {"&amp &AMP; &unknown; &#; &#x; &#10; &#0; &#xD800; &#x110000; &#0000000065;",
                 "&amp &AMP; &unknown; &#; &#x; &#10; &#0; &#xD800; &#x110000; &#0000000065;"},
                {"{\\c&H0000FF&}x", "[#FF0000:x]"},
            },
            false);
  // The decoded text is Literal, the text around it is not.
  const StyledText styled = ParseMarkup("a&amp;b");
  ASSERT_EQ(styled.size(), 1u);
  ASSERT_EQ(styled[0].size(), 3u);
  EXPECT_EQ(styled[0][1], (StyledRun{"&", TextStyle(), true}));
  EXPECT_FALSE(styled[0][0].Literal || styled[0][2].Literal);
}

TEST(Markup, AmpersandRuleOnTheVisibleText) {
  ExpectAll({
                {"&Hi", "[u:H]i"},
                {"&&Hi", "&Hi"},
                {"Tom && Jerry", "Tom & Jerry"},
                {"end&", "end"},
                {"a&\r\nb", "a|b"},
                {"&&&x", "&[u:x]"},
                // The mark reaches the next visible character across markup.
                {"&<i>x</i>y", "[iu:x]y"},
                {"<i>&</i>xy", "[u:x]y"},
                {"{\\b1}&&{\\b0}", "[b:&]"},
                {"&\xC5\xBC" "a", "[u:\xC5\xBC]a"},
                // Ampersands inside markup are not text.
                {"<font color=\"&H\">x</font>", "x"},
                {"{\\c&H0000FF&}&R", "[u#FF0000:R]"},
                // A decoded '&' is drawn as it is; after a single '&' it is
                // the character that '&' marks.
                {"Tom &amp; Jerry", "Tom & Jerry"},
                {"R&amp;D &Save&amp;", "R&D [u:S]ave&"},
                {"&amp;&amp;", "&&"},
                {"<i>&amp;</i>&", "[i:&]"},
                {"&&amp;x &&lt;", "[u:&]x [u:<]"},
            },
            true);
  // Afterwards the runs are merged again: none is Literal.
  StyledText styled = ParseMarkup("a&amp;b");
  ApplyMnemonics(styled);
  ASSERT_EQ(styled.size(), 1u);
  EXPECT_EQ(styled[0], (StyledLine{{"a&b", TextStyle(), false}}));
}

TEST(ColorText, NamesNumbersAndRejects) {
  struct {
    const char* text;
    bool ok;
    uint32_t rgb;
  } cases[] = {
      {"white", true, 0xFFFFFF}, {"AliceBlue", true, 0xF0F8FF}, {"yellowgreen", true, 0x9ACD32},
      {"GREY", true, 0x808080},  {"#abcdef", true, 0xABCDEF},   {"#FFF", true, 0xFFFFFF},
      {"00ff80", true, 0x00FF80}, {"", false, 0},               {"#12345", false, 0},
      {"#GGGGGG", false, 0},     {"whit", false, 0},            {"whitee", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t rgb = 0;
    EXPECT_EQ(ParseColorText(c.text, rgb), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(rgb, c.rgb) << c.text;
    }
  }
}

}  // namespace
