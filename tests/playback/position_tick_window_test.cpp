// The position tick and the frame-rate menu on the real main window.

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "encoded_text.h"
#include "image_surface.h"
#include "subtitle_label.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

class PositionTick : public PlaybackWindow {
 protected:
  void SetOffset(int ms) { synchronize->seSyn->setValue(ms); }
};

TEST_F(PositionTick, TrackBarAndPositionText) {
  Start(WriteFile("movie.avi"), 5000, 25000);
  Tick(150);
  EXPECT_EQ(window->tbMain->value(), 150);
  EXPECT_EQ(window->StatusText(0), "150/0:0:6");

  // The continued-play offset counts in the text, not on the track bar.
  window->Playback().SetMovieLength(1000);
  window->Playback().ContinueAfterMovie();
  Tick(0);
  EXPECT_EQ(window->tbMain->value(), 0);
  EXPECT_EQ(window->StatusText(0), "1000/0:0:40");

  // While the user holds the track bar, it stays where it is dragged.
  window->Playback().StartSingleMovie();
  window->Playback().SetSeeking(true);
  window->tbMain->setValue(3000);
  Tick(250);
  EXPECT_EQ(window->tbMain->value(), 3000);
  EXPECT_EQ(window->StatusText(0), "250/0:0:10");
  window->Playback().SetSeeking(false);

  // The text shows the position without the synchronisation offset.
  SetOffset(60000);
  Tick(250);
  EXPECT_EQ(window->StatusText(0), "250/0:0:10");
}

TEST_F(PositionTick, SubtitleFollowsTheSynchronisationOffset) {
  Start(WriteFile("movie.avi"), 5000, 25000);
  window->LoadSubtitle(WriteFile("cues.sub", "{100}{200}Hello\r\n{300}{400}World & more\r\n"));
  EXPECT_EQ(Strip(), "Subtitle will display here !!!");
  const struct {
    int32_t frame;
    int offset;
    const char* text;
  } cases[] = {
      {150, 0, "Hello"},
      {75, 1000, "Hello"},    // +1 s looks 25 frames ahead
      {74, 1000, ""},
      {325, -1000, "World & more"},  // -1 s looks 25 frames behind
      {250, 0, ""},           // no cue: both strips empty
      {88, 500, "Hello"},     // 12.5 frames round to 12
      {87, 500, ""},
  };
  for (const auto& c : cases) {
    SetOffset(c.offset);
    Tick(c.frame);
    EXPECT_EQ(Strip(), c.text) << c.frame << " " << c.offset;
    EXPECT_EQ(Overlay(), c.text) << c.frame << " " << c.offset;
    EXPECT_TRUE(ShowsText());
  }
}

TEST_F(PositionTick, TheTickRunsOnItsOwnAndInsideDialogs) {
  Start(WriteFile("movie.avi"), 5000, 25000);
  window->LoadSubtitle(WriteFile("cues.sub", "{125}{200}Ahead\r\n"));
  doubles::Script().position = 100;
  EXPECT_TRUE(WaitFor([this] { return window->StatusText(0) == "100/0:0:4"; })) << window->StatusText(0).toStdString();
  EXPECT_EQ(Strip(), "");

  // A step in the open synchronisation dialog shows within a tick.
  WhenShown<TfmSynchronize>([&](TfmSynchronize* d) {
    d->SpeedButton4->click();  // +1s
    EXPECT_TRUE(WaitFor([&] { return Strip() == "Ahead"; })) << Strip().toStdString();
    d->BitBtn1->click();
  });
  window->AdjustSubtitle1Click();
  EXPECT_EQ(synchronize->seSyn->value(), 1000);
}

TEST_F(PositionTick, FrameRateMenuMarksAndStatusText) {
  Start(WriteFile("movie.avi"), 5000, 23976);
  QAction* items[] = {window->SameAsMovie1, window->n001, window->n002, window->n003, window->n004, window->n005};
  const struct {
    int item;
    double rate;
    const char* panel;
  } cases[] = {
      {3, 25, "Subtitle FrameRate:25fps"},
      {1, 23.976, "Subtitle FrameRate:23.976fps"},
      {2, 24, "Subtitle FrameRate:24fps"},
      {4, 29.97, "Subtitle FrameRate:29.97fps"},
      {5, 30, "Subtitle FrameRate:30fps"},
      {0, 23.976, "Subtitle FrameRate:Same As Movie"},
  };
  for (const auto& c : cases) {
    items[c.item]->trigger();  // through the menu's own wiring
    EXPECT_EQ(window->Subtitles().FrameRate, c.rate) << c.item;
    EXPECT_EQ(window->StatusText(4), c.panel) << c.item;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(items[i]->isChecked(), i == c.item) << c.item << " " << i;
  }
  EXPECT_EQ(window->Subtitles().MovieFrameRate, 23.976);
}

TEST_F(PositionTick, ForcedRatePlacesClockTimedCues) {
  Start(WriteFile("movie.avi"), 5000, 23976);
  window->LoadSubtitle(WriteFile("ten.srt", "1\r\n00:00:10,000 --> 00:00:12,000\r\nTen\r\n\r\n"));
  Tick(240);
  EXPECT_EQ(Strip(), "Ten");
  Tick(239);
  EXPECT_EQ(Strip(), "");
  window->n003->trigger();  // 25.000
  Tick(249);
  EXPECT_EQ(Strip(), "");
  Tick(250);
  EXPECT_EQ(Strip(), "Ten");
  EXPECT_EQ(window->StatusText(0), "250/0:0:10");
  // An offset converts at the working rate: +500 ms at 25 fps is 12 frames.
  SetOffset(500);
  Tick(238);
  EXPECT_EQ(Strip(), "Ten");
}

// ---- what the strip shows of a cue's text ----

// A SubRip file whose first cue (1 to 2 s) is first, followed by sentences
// enough for the detector to tell the language.
std::string SubRip(const std::vector<std::string>& texts) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    out += std::to_string(i + 1) + "\r\n00:00:0" + std::to_string(2 * i + 1) + ",000 --> 00:00:0" +
           std::to_string(2 * i + 2) + ",000\r\n" + texts[i] + "\r\n\r\n";
  }
  return out;
}

class LegacyText : public PositionTick {
 protected:
  void SetUp() override {
    PositionTick::SetUp();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(var);
      saved_.emplace_back(var, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "en_US.UTF-8", 1);
    Start(WriteFile("movie.avi"), 5000, 25000);
  }
  void TearDown() override {
    for (const auto& [var, value] : saved_) {
      if (value) ::setenv(var.c_str(), value->c_str(), 1);
      else ::unsetenv(var.c_str());
    }
    PositionTick::TearDown();
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

const std::vector<std::string> kPolish = {
    "Zażółć gęślą jaźń.", "Nie wiem, co się stało z tą łódką.", "Święty Mikołaj przyniósł prezenty dla dzieci.",
    "Mówiłem ci już, że jutro pojedziemy nad morze.", "Dziękuję bardzo, to było naprawdę miłe z twojej strony."};
const std::vector<std::string> kRussian = {
    "Съешь же ещё этих мягких французских булок.", "Я не знаю, что случилось с этой лодкой.",
    "Мы поедем к морю завтра утром, если погода будет хорошей.", "Спасибо большое, это было очень мило с твоей стороны."};

TEST_F(LegacyText, FilesShowInTheCharacterSetFoundInThem) {
  // Under an English UTF-8 locale, whose own legacy page is Windows-1252.
  const struct {
    const char* file;
    const std::vector<std::string>& texts;
    const char* page;
  } cases[] = {{"polish.srt", kPolish, "CP1250"}, {"russian.srt", kRussian, "CP1251"}};
  for (const auto& c : cases) {
    window->LoadSubtitle(WriteFile(c.file, Encoded(SubRip(c.texts), c.page)));
    Tick(30);  // 1.2 s
    EXPECT_EQ(Strip(), QString::fromStdString(c.texts[0])) << c.file;
    EXPECT_EQ(Overlay(), Strip()) << c.file;
    Tick(80);  // 3.2 s
    EXPECT_EQ(Strip(), QString::fromStdString(c.texts[1])) << c.file;
    // The cue itself stays as read.
    EXPECT_EQ(window->Subtitles().CueTextAt(30), Encoded(c.texts[0], c.page)) << c.file;
  }
}

TEST_F(LegacyText, WithoutAnAnswerTheLocalePageDecodes) {
  // Two bytes that the detector cannot place: the locale's legacy page
  // decides, as before (Windows-1252 has no character 8F).
  window->LoadSubtitle(WriteFile("short.srt", SubRip({"\x8F\x9C"})));
  Tick(30);
  EXPECT_EQ(Strip(), QString::fromUtf8("\uFFFDœ"));
  ::setenv("LANG", "pl_PL.UTF-8", 1);
  window->LoadSubtitle(WriteFile("other.srt", SubRip({"\x8F\x9C", "x"})));
  Tick(30);
  EXPECT_EQ(Strip(), QString::fromUtf8("Źś"));
}

TEST_F(LegacyText, AFileOfNoKnownLayoutKeepsTheCuesAndTheirCharacterSet) {
  window->LoadSubtitle(WriteFile("polish.srt", Encoded(SubRip(kPolish), "CP1250")));
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  window->LoadSubtitle(WriteFile("notes.txt", Encoded("Какие-то заметки о фильме, не субтитры.\r\n", "CP1251")));
  Tick(30);
  EXPECT_EQ(Strip(), QString::fromStdString(kPolish[0]));
}

TEST_F(PositionTick, MarkupIsDrawnNotShownAndTheCueStaysAsRead) {
  Start(WriteFile("movie.avi"), 5000, 25000);
  window->LoadSubtitle(WriteFile("styled.srt", SubRip({"<i>Slanted</i> & <font color=\"red\">red</font>"})));
  Tick(30);
  // Both labels hold the cue as read; what they draw is styled.
  EXPECT_EQ(Strip(), "<i>Slanted</i> & <font color=\"red\">red</font>");
  EXPECT_EQ(Overlay(), Strip());
  for (SubtitleLabel* label : {window->lbSubtitle(), overlay->lbSub()}) {
    const QImage image = label->grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
      for (int x = 0; x < image.width() && !red; ++x) red = image.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_TRUE(red) << label->objectName().toStdString();
  }
}

}  // namespace
