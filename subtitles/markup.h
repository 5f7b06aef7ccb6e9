// Styling written into cue texts, turned into the lines of styled pieces that
// the subtitle label draws. The cue text itself stays as read: the lookup and
// subdump give it raw; only the display reads its markup.
//
// Every family is recognised from the text itself, whatever layout the file
// had: the families' marks do not collide, and files mix them in practice
// (SubRip files carrying "{\an8}" blocks, SubStation files carrying "<i>").
// - SubRip, SubViewer, TMPlayer: <i> <b> <u> <s> and their closing tags,
//   <font color="..."> (a colour name or #RRGGBB; other attributes are
//   allowed and ignored) and </font>, in any letter case. Angle-bracket
//   markup that is none of these, or is not closed on its line, shows as
//   written.
// - SubStation Alpha: a block "{\...}" closed on its line is never shown;
//   \i \b \u \s (1 on, 0 or no value off), \c and \1c (&HBBGGRR&, no value:
//   back to the label's colour) and \r (all back) act on the text after it;
//   \p1 starts a drawing, whose commands are not shown, until \p0; every
//   other tag is ignored. "\h" outside a block is a space.
// - WebVTT: <i> <b> <u> as above, also with classes (<i.loud>); the tags
//   that style nothing here, <c> (with or without classes, <c.yellow>),
//   <v Name>, <lang xx>, <ruby>, <rt> and their closing tags, and the
//   inline timestamps (<00:01.500>, <01:02:03.000>), are not shown and change
//   nothing. Ruby text shows in line after its base, as a browser without
//   ruby draws it.
// - Character references: &amp; &lt; &gt; &quot; &apos; &nbsp; &lrm; &rlm;
//   and numeric ones (&#39; &#x27;, a control character excepted) show as
//   their character, in text of every family. WebVTT must write '&' and '<'
//   so; the text does not tell which layout it came from, and SubRip files
//   cut from web captions carry the same references, which as written would
//   show as nonsense (the ampersand rule would draw "&amp;" as an underlined
//   "a" and "mp;"). The decoded text is Literal: the ampersand rule passes
//   it by, so that "Tom &amp; Jerry" draws its '&'.
// - MicroDVD: {y:i}, {y:b}, {y:u}, {y:s} (several joined by commas) and
//   {c:$BBGGRR} style the display line they stand in; written in upper case
//   ({Y:i}, {C:$BBGGRR}) they style the whole cue. The other control codes
//   ({f:...} font, {s:...} size, {P:...} position, {h:...} character set,
//   {o:...} offset) are not shown and change nothing: the chosen subtitle
//   font stays.
// A line break is CR LF, a lone CR or a lone LF. Tags in the text act over
// line breaks; a family's marks act together with the others' (an italic
// line inside a bold cue is bold italic; a tag's colour wins over a line's,
// a line's over the cue's).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TextStyle {
  bool Italic = false;
  bool Bold = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool HasColor = false;  // false: the label's own colour
  uint32_t Color = 0;     // 0xRRGGBB when HasColor
  bool operator==(const TextStyle&) const = default;
};

// A piece of visible UTF-8 text in one style; neighbours differ in style or
// in Literal.
struct StyledRun {
  std::string Text;
  TextStyle Style;
  bool Literal = false;  // decoded from character references: no ampersand rule
  bool operator==(const StyledRun&) const = default;
};

using StyledLine = std::vector<StyledRun>;  // empty for an empty line
using StyledText = std::vector<StyledLine>;

// The display lines of a cue text, its markup applied and removed.
StyledText ParseMarkup(std::string_view text);

// The label's ampersand rule over the visible text of each line: a single '&'
// is not drawn and underlines the character after it (in whatever run that
// character is), "&&" draws one '&', a '&' at the end of a line is not drawn.
// Literal text is drawn as it is: a '&' in it is a character like any other
// (underlined after a single '&'). Afterwards no run is Literal and
// neighbours differ in style.
void ApplyMnemonics(StyledText& text);
