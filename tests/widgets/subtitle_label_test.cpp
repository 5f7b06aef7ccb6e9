// The subtitle label drawing the styling written in a cue's text: rendered
// to an image and checked on its pixels; and the display that holds the
// label in front of its image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include "image_surface.h"
#include "subtitle_display.h"
#include "subtitle_fonts.h"
#include "subtitle_label.h"

namespace {

class Label : public ::testing::Test {
 protected:
  void SetUp() override {
    label.resize(400, 60);
    label.setFont(DesignedSubtitleFont());
    label.setTextColor(Qt::white);
  }
  QImage Render(const QString& text) {
    label.setCaption(text);
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static int Count(const QImage& image, QRgb color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color;
    }
    return n;
  }
  static int Ink(const QImage& image) { return image.width() * image.height() - Count(image, qRgb(0, 0, 0)); }
  // Rows from the first to the last one with ink.
  static int InkHeight(const QImage& image) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == qRgb(0, 0, 0)) continue;
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
    return top < 0 ? 0 : bottom - top + 1;
  }

  SubtitleLabel label;
};

TEST_F(Label, EachFamilysStylesDrawTheSame) {
  const QImage plain = Render("Subtitle");
  const struct {
    const char* style;
    std::vector<const char*> same;
  } cases[] = {
      {"<i>Subtitle</i>",
       {"<I>Subtitle</I>", "{\\i1}Subtitle", "{y:i}Subtitle", "{Y:i}Subtitle", "<v Roger><i.loud>Subtitle</i></v>"}},
      {"<b>Subtitle</b>", {"<B>Subtitle", "{\\b1}Subtitle{\\b0}", "{y:b}Subtitle"}},
      {"<u>Subtitle</u>", {"{\\u1}Subtitle", "{y:u}Subtitle"}},
      {"<s>Subtitle</s>", {"{\\s1}Subtitle", "{y:s}Subtitle"}},
  };
  for (const auto& c : cases) {
    const QImage styled = Render(c.style);
    EXPECT_NE(styled, plain) << c.style;
    EXPECT_GT(Ink(styled), 0) << c.style;
    for (const char* same : c.same) EXPECT_EQ(Render(same), styled) << same;
  }
  EXPECT_GT(Ink(Render("<b>Subtitle</b>")), Ink(plain)) << "bold strokes are heavier";
}

TEST_F(Label, HiddenMarkupDrawsNothing) {
  const QImage plain = Render("Subtitle");
  for (const char* text : {"{\\an8}Subtitle", "{\\pos(10,10)\\fnArial}Sub{\\fs40}title", "{f:Arial}{s:30}Subtitle",
                           "<font face=\"Arial\">Subtitle</font>", "Sub{\\p1}m 0 0 l 9 9{\\p0}title",
                           "<c.yellow>Sub</c><00:01.000>title", "<lang en>Subtitle</lang>"}) {
    EXPECT_EQ(Render(text), plain) << text;
  }
  EXPECT_EQ(Ink(Render("{\\an8\\i1}")), 0);
  // Unknown or broken markup shows as written.
  EXPECT_GT(Ink(Render("<x>")), 0);
  EXPECT_NE(Render("<i Subtitle"), plain);
}

TEST_F(Label, ColourRunsHaveTheirColour) {
  const struct {
    const char* text;
    QRgb color;
  } cases[] = {
      {"<font color=\"#FF0000\">Subtitle</font>", qRgb(255, 0, 0)},
      {"<FONT COLOR=lime>Subtitle</FONT>", qRgb(0, 255, 0)},
      {"{\\c&HFF0000&}Subtitle", qRgb(0, 0, 255)},
      {"{\\1c&H00FFFF&}Subtitle", qRgb(255, 255, 0)},
      {"{c:$00FF00}Subtitle", qRgb(0, 255, 0)},
  };
  for (const auto& c : cases) {
    const QImage image = Render(c.text);
    EXPECT_GT(Count(image, c.color), 20) << c.text;
    EXPECT_EQ(Count(image, qRgb(255, 255, 255)), 0) << c.text;
  }
  // Text outside the colour run keeps the label's own colour.
  label.setTextColor(Qt::yellow);
  const QImage mixed = Render("Sub<font color=red>title</font>");
  EXPECT_GT(Count(mixed, qRgb(255, 255, 0)), 20);
  EXPECT_GT(Count(mixed, qRgb(255, 0, 0)), 20);
}

TEST_F(Label, TheChosenFontStaysTheBase) {
  const int small = InkHeight(Render("<i>Subtitle</i>"));
  QFont big = DesignedSubtitleFont();
  big.setPixelSize(38);
  label.setFont(big);
  const int large = InkHeight(Render("<i>Subtitle</i>"));
  EXPECT_GT(large, small * 3 / 2);
  // A font chosen with underline underlines every run.
  big.setUnderline(true);
  label.setFont(big);
  EXPECT_EQ(Render("<i>Subtitle</i>"), Render("<i><u>Subtitle</u></i>"));
}

TEST_F(Label, AmpersandsAreDrawnAsTheyAre) {
  EXPECT_NE(Render("<i>&Hi</i>"), Render("<i><u>H</u>i</i>"));
  EXPECT_NE(Render("<i>&Hi</i>"), Render("<i>Hi</i>"));
  EXPECT_NE(Render("&&"), Render("&"));
  // A character reference draws the same '&'.
  EXPECT_EQ(Render("<i>R&amp;D</i>"), Render("<i>R&D</i>"));
  EXPECT_EQ(Render("&lt;&amp;&gt;"), Render("<&>"));
}

// A line longer than the label wraps at word boundaries: nothing is cut at
// either edge. Lines that do not fit the height are drawn smaller, so the
// last one still shows; below the readable floor they are cut.
TEST_F(Label, LongLinesWrapAndTooManyLinesShrink) {
  const QString longLine = QString("Tom & Jerry walk along the river bank at night ").repeated(3).trimmed();
  ASSERT_GT(longLine.size(), 120);
  const QImage wrapped = Render(longLine);
  bool edgeInk = false;
  for (int y = 0; y < wrapped.height(); ++y) {
    edgeInk = edgeInk || wrapped.pixel(0, y) != qRgb(0, 0, 0) || wrapped.pixel(wrapped.width() - 1, y) != qRgb(0, 0, 0);
  }
  EXPECT_FALSE(edgeInk) << "the line is cut at an edge";
  EXPECT_GT(InkHeight(wrapped), InkHeight(Render("Tom & Jerry")) * 2) << "two lines or more";
  // Its last word shows: a change there changes the picture.
  EXPECT_NE(wrapped, Render(longLine + "X"));

  // Three lines in a label two lines high at the chosen size: the third
  // still shows.
  label.resize(400, 2 * QFontMetrics(DesignedSubtitleFont()).lineSpacing());
  EXPECT_NE(Render("1\n2\nX"), Render("1\n2\nY"));
  // Forty lines would need less than the floor: they are cut, not shrunk to dust.
  QString many;
  for (int i = 0; i < 40; ++i) many += "line\n";
  EXPECT_EQ(Render(many + "X"), Render(many + "Y"));
}

// In full screen the text is drawn larger by the scale given.
TEST_F(Label, TextScaleGrowsTheText) {
  label.resize(400, 200);
  const int chosen = InkHeight(Render("Subtitle"));
  label.setTextScale(2);
  EXPECT_GT(InkHeight(Render("Subtitle")), chosen * 3 / 2);
  label.setTextScale(1);
}

// The display shows either its label or its image; a renewed image takes the
// display's new size, starts empty, stays behind the label and keeps being
// shown or hidden as the old one was.
TEST(Display, ShowsLabelOrImageAndARenewedImageTakesTheOldOnesPlace) {
  QWidget window;
  auto* display = new SubtitleDisplay(&window, "label", "image", "at start");
  display->setGeometry(0, 0, 200, 40);
  window.show();
  EXPECT_EQ(display->Label()->caption(), "at start");
  EXPECT_EQ(display->Image()->size(), QSize(200, 40));

  display->ShowImage();
  EXPECT_TRUE(display->Label()->isHidden());
  EXPECT_FALSE(display->Image()->isHidden());
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  display->DrawPicture(picture, -2);
  EXPECT_EQ(display->Image()->Canvas().pixel(1, 1), qRgb(10, 20, 30));
  EXPECT_EQ(display->Image()->Canvas().pixel(2, 0), qRgb(0, 0, 0));

  display->setGeometry(0, 0, 300, 60);
  display->RenewImage();
  ImageSurface* image = display->Image();
  EXPECT_EQ(image->objectName(), "image");
  EXPECT_EQ(image->size(), QSize(300, 60));
  EXPECT_FALSE(image->HasCanvas());
  EXPECT_FALSE(image->isHidden());
  EXPECT_LT(display->children().indexOf(image), display->children().indexOf(display->Label()));

  display->ShowText("text");
  EXPECT_EQ(display->Label()->caption(), "text");
  EXPECT_TRUE(display->Image()->isHidden());
  display->RenewImage();
  EXPECT_TRUE(display->Image()->isHidden());
  EXPECT_FALSE(display->Label()->isHidden());
}

int32_t Centred(int64_t outerWidth, int64_t pictureWidth) { return static_cast<int32_t>((outerWidth - pictureWidth) / 2); }

// A picture placed by the display (centred over its window) stays whole and
// centred when the display grows past the surface it was drawn on, as the
// overlay does when full screen widens it to the screen; a cleared image
// brings nothing back.
TEST(Display, APlacedPictureIsDrawnAgainForANewWidth) {
  QWidget window;
  auto* display = new SubtitleDisplay(&window, "label", "image", "");
  window.setGeometry(0, 0, 100, 20);
  display->setGeometry(window.rect());
  window.show();
  display->ShowImage();
  QImage picture(80, 10, QImage::Format_RGB32);
  picture.fill(qRgb(254, 254, 254));
  display->DrawPicture(picture, Centred);
  // Centred over the window's outer width (the platform may give it a frame).
  EXPECT_EQ(display->Image()->Canvas().pixel((display->OuterWidth() - 80) / 2, 0), qRgb(254, 254, 254));

  window.resize(300, 20);
  display->setGeometry(window.rect());
  const QImage& canvas = display->Image()->Canvas();
  ASSERT_EQ(canvas.size(), QSize(300, 20));
  int first = -1, last = -1;
  for (int x = 0; x < canvas.width(); ++x) {
    if (canvas.pixel(x, 5) != qRgb(254, 254, 254)) continue;
    if (first < 0) first = x;
    last = x;
  }
  EXPECT_EQ(first, (display->OuterWidth() - 80) / 2);
  EXPECT_EQ(last, first + 79);
  EXPECT_GT(first, 100);

  display->ClearImage();
  window.resize(200, 20);
  display->setGeometry(window.rect());
  EXPECT_EQ(display->Image()->Canvas().pixel(100, 5), qRgb(0, 0, 0));
}

}  // namespace
