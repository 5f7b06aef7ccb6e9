// Synchronising by hand in the synchronisation dialog of the real window
// (library doubles): marks taken at lines' true times, the speed they solve
// through the rate menu or the frame scale, Cancel and Reset, the drift
// hint, and the subtitle saved with its timing.
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

#include "loader.h"
#include "select_language_dialog.h"
#include "speech_movie.h"
#include "synchronize_dialog.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

constexpr double kNtsc = 24000.0 / 1001.0;

// Frame at 25 fps of a movie time.
int32_t FrameAt(double ms) { return static_cast<int32_t>(std::lround(ms * 25 / 1000)); }

class ManualSync : public PlaybackWindow {
 protected:
  // An 80 s movie at 25 fps with the spoken lines' subtitle beside it,
  // made for 23.976 and 2 s late; the dialog open.
  void StartWith(const std::string& name, const std::string& subtitle, int32_t frames = 2000) {
    const std::string movie = WriteFile("speech.avi", "movie");
    WriteFile(name, subtitle);
    Start(movie, frames);
    ASSERT_TRUE(WaitFor([this] { return window->tmMovie->isActive(); }));
    ASSERT_FALSE(window->Subtitles().Cues.empty());
    synchronize->show();  // as "Synchronize Subtitle" shows it, without its modal loop
  }
  // The movie stands at ms (lines starting on a frame of 40 ms are used).
  void At(double ms) { doubles::Script().position = FrameAt(ms); }
  void Mark(double ms) {
    doubles::Script().position = FrameAt(ms);
    Button("btnMark")->click();
  }
  QString Takes() { return synchronize->findChild<QLabel*>("lbTakes")->text(); }
  QString Said() { return synchronize->findChild<QLabel*>("lbMarks")->text(); }
  QAbstractButton* Button(const char* name) { return synchronize->findChild<QAbstractButton*>(name); }
  // The strip's text at movie time ms.
  QString ShownAt(double ms) {
    Tick(FrameAt(ms));
    return Strip();
  }

  const std::vector<speech_movie::Line> lines_ = speech_movie::SpokenLines();
};

TEST_F(ManualSync, TwoMarksAtTheLinesTimesSolveOffsetAndRate) {
  StartWith("speech.srt", speech_movie::SubRip(25, 23.976, 2000));
  // At line 4's true time its text is not shown yet (2.6 s late): "Takes"
  // names line 3, shown last; the arrow moves it to line 4.
  At(lines_[3].StartMs);
  ASSERT_TRUE(WaitFor([&] { return Takes().contains("We have to leave before sunrise"); })) << Takes().toStdString();
  Button("btnMarkLater")->click();
  EXPECT_TRUE(Takes().contains("Nobody remembers her name")) << Takes().toStdString();
  Mark(lines_[3].StartMs);
  EXPECT_NEAR(synchronize->seSyn->value(), 14800 * 25 / 23.976 + 2000 - 14800, 1);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
  EXPECT_TRUE(Said().contains("Mark a line")) << Said().toStdString();

  // The second mark, on line 15: its text still to come, line 14 gone.
  At(lines_[14].StartMs);
  ASSERT_TRUE(WaitFor([&] { return Takes().contains("What did the doctor say"); })) << Takes().toStdString();
  Button("btnMarkLater")->click();
  Mark(lines_[14].StartMs);
  EXPECT_NEAR(synchronize->seSyn->value(), 2000, 2);
  EXPECT_EQ(window->Playback().SyncOffset(), synchronize->seSyn->value());
  EXPECT_TRUE(window->n001->isChecked()) << "23.976";
  EXPECT_FALSE(window->CustomRate1->isVisible());
  EXPECT_DOUBLE_EQ(window->Subtitles().FrameRate, 23.976);
  EXPECT_TRUE(Said().startsWith("Two marks")) << Said().toStdString();

  // Every line now shows at its time: the last one from 80 ms after its
  // start (a frame of 40 ms, both ends), not 80 ms before.
  const auto& last = lines_.back();
  EXPECT_EQ(ShownAt(last.StartMs - 80), "");
  EXPECT_EQ(ShownAt(last.StartMs + 80), QString::fromStdString(last.Text));

  // Cancel: the offset and the rate from before the first mark.
  synchronize->BitBtn2->click();
  EXPECT_EQ(synchronize->seSyn->value(), 0);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
  EXPECT_DOUBLE_EQ(window->Subtitles().FrameRate, 25);
}

TEST_F(ManualSync, ASpeedNoFixedRateShowsIsCheckedAsACustomRate) {
  StartWith("speech.srt", speech_movie::SubRip(25, 24.5, 0));
  Mark(lines_[0].StartMs);
  Mark(lines_[15].StartMs);
  EXPECT_NEAR(synchronize->seSyn->value(), 0, 2);
  ASSERT_TRUE(window->CustomRate1->isVisible());
  EXPECT_TRUE(window->CustomRate1->isChecked());
  EXPECT_FALSE(window->SameAsMovie1->isChecked());
  EXPECT_EQ(window->CustomRate1->text(), "Custom (24.500)");
  EXPECT_NEAR(window->Subtitles().FrameRate, 24.5, 0.001);
  EXPECT_EQ(window->StatusText(4), "Subtitle FrameRate:24.500fps");
  EXPECT_EQ(ShownAt(lines_[9].StartMs + 80), QString::fromStdString(lines_[9].Text));

  // The custom item is a choice like the others: back to it after another.
  window->n003->trigger();
  EXPECT_DOUBLE_EQ(window->Subtitles().FrameRate, 25);
  window->CustomRate1->trigger();
  EXPECT_NEAR(window->Subtitles().FrameRate, 24.5, 0.001);
  EXPECT_TRUE(window->CustomRate1->isChecked());
}

TEST_F(ManualSync, FrameNumberedCuesAreScaledAsTheMarksSay) {
  // MicroDVD frames numbered at 23.976 for the same film, 50 frames late.
  std::string sub;
  for (const auto& l : lines_) {
    const long long start = std::llround(l.StartMs * kNtsc / 1000) + 50;
    sub += "{" + std::to_string(start) + "}{" + std::to_string(start + 48) + "}" + l.Text + "\r\n";
  }
  StartWith("speech.sub", sub);
  EXPECT_FALSE(window->Subtitles().TimeBased);
  Mark(lines_[0].StartMs);
  Mark(lines_[15].StartMs);
  EXPECT_NEAR(window->Playback().FrameScale(), 25 / kNtsc, 1e-3);
  EXPECT_TRUE(window->SameAsMovie1->isChecked()) << "the rate does not move frame-numbered cues";
  for (size_t i : {3u, 14u}) {
    EXPECT_EQ(ShownAt(lines_[i].StartMs - 80), "") << i;
    EXPECT_EQ(ShownAt(lines_[i].StartMs + 80), QString::fromStdString(lines_[i].Text)) << i;
  }
  // Reset clears the marks (and the offset): the next mark is a first one.
  synchronize->Button1->click();
  EXPECT_EQ(synchronize->seSyn->value(), 0);
  Mark(lines_[8].StartMs);
  EXPECT_TRUE(Said().contains("Mark a line")) << Said().toStdString();
}

TEST_F(ManualSync, MarksTooCloseOrAgainstEachOtherLeaveTheSpeedAlone) {
  StartWith("speech.srt", speech_movie::SubRip(25, 25, 1000));
  Mark(lines_[3].StartMs);
  Mark(lines_[4].StartMs);  // 3.4 s later: less than a tenth of 80 s
  EXPECT_TRUE(Said().startsWith("Too close")) << Said().toStdString();
  EXPECT_NEAR(synchronize->seSyn->value(), 1000, 1);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
  // Then a line marked far before its cue's time: no forward speed joins it.
  Button("btnMarkEarlier")->click();
  Button("btnMarkEarlier")->click();
  Button("btnMarkEarlier")->click();
  Mark(lines_[15].StartMs + 30000);
  EXPECT_TRUE(Said().contains("does not agree")) << Said().toStdString();
  EXPECT_NEAR(synchronize->seSyn->value(), 1000, 1);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
}

TEST_F(ManualSync, TheDriftHintSaysSoAndOffersTheRateInOneClick) {
  // The 23.976 subtitle's last line ends at 72.7 s x 25 / 23.976 = 75.8 s:
  // the movie lasts 72.72 s (1818 frames), the film sped up to 25 fps.
  StartWith("speech.srt", speech_movie::SubRip(25, 23.976, 0), 1818);
  EXPECT_EQ(window->StatusText(kDriftHintLine), "Subtitle runs 4.2 % long: made for 23.976 fps? See Synchronize.");
  QAbstractButton* offer = Button("btnDriftRate");
  ASSERT_TRUE(offer->isVisible());
  EXPECT_EQ(offer->text(), "Use 23.976 fps");
  offer->click();
  EXPECT_TRUE(window->n001->isChecked());
  EXPECT_EQ(ShownAt(lines_[15].StartMs + 80), QString::fromStdString(lines_[15].Text));
  synchronize->BitBtn2->click();  // Cancel puts the rate back
  EXPECT_TRUE(window->SameAsMovie1->isChecked());

  // A subtitle in step: no hint, no offer.
  WriteFile("other.srt", speech_movie::SubRip(25, 25, 0));
  window->LoadSubtitle(PathOf("other.srt"));
  EXPECT_EQ(window->StatusText(kDriftHintLine), "");
  synchronize->show();
  EXPECT_FALSE(offer->isVisible());
}

TEST_F(ManualSync, SavedWithItsTimingTheFileLoadsWithTheTimesShown) {
  StartWith("speech.srt", speech_movie::SubRip(25, 23.976, 2000));
  Mark(lines_[0].StartMs);
  At(lines_[15].StartMs);
  Button("btnMarkLater")->click();  // line 15 was shown last
  Mark(lines_[15].StartMs);
  ASSERT_TRUE(window->n001->isChecked()) << Said().toStdString();
  const std::string target = PathOf("speech.synced.srt");
  WriteFile("speech.synced.srt", "kept");

  // An existing file: the answer No keeps it, Yes replaces it.
  for (const bool replace : {false, true}) {
    QString offered;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
      offered = d->selectedFiles().value(0);
      d->selectFile(QString::fromStdString(target));
      static_cast<QDialog*>(d)->accept();
    });
    QString question;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    window->SaveSynchronized1->trigger();
    EXPECT_TRUE(offered.endsWith("speech.synced.srt")) << offered.toStdString();
    EXPECT_EQ(question, "speech.synced.srt already exists.\nReplace it?");
    if (!replace) {
      EXPECT_EQ(ReadFile(target), "kept");
    }
  }
  SubtitleState saved;
  struct Quiet : SubtitleHost {
    void ShowMessage(const MessageBoxRequest&) override {}
    void LoadBitmapSet(const std::string&) override {}
    void FrameRateBackToMovie() override {}
  } host;
  LoadSubtitle(saved, host, target);
  ASSERT_EQ(saved.Cues.size(), lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) EXPECT_NEAR(saved.Cues.StartTime(i), lines_[i].StartMs, 3) << i;
  EXPECT_EQ(window->StatusText(kDriftHintLine), "Saved speech.synced.srt");
}

TEST_F(ManualSync, AnIdxSetIsSavedAsARetimedIndexBesideItsPictures) {
  const std::string movie = WriteFile("film.avi", "movie");
  WriteFile("film.idx", "# VobSub index file, v7\nsize: 720x576\nid: en, index: 0\n"
                        "timestamp: 00:00:12:000, filepos: 000000000\n");
  WriteFile("film.sub", std::string(2048, '\x01'));
  doubles::Script().langNum = 1;
  doubles::Script().pictureTimes = {12000, 14000};
  WhenShown<TfmSelLan>([](TfmSelLan* d) { d->close(); });  // the set's one language
  Start(movie, 2000);
  ASSERT_TRUE(WaitFor([this] { return window->tmMovie->isActive() && window->Subtitles().BitmapMode; }));
  synchronize->show();
  Mark(10000);  // the picture at 12 s belongs at 10 s
  EXPECT_EQ(synchronize->seSyn->value(), 2000);
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    d->selectFile(QString::fromStdString(PathOf("fixed")));
    static_cast<QDialog*>(d)->accept();
  });
  window->SaveSynchronized1->trigger();
  EXPECT_EQ(ReadFile(PathOf("fixed.idx")), "# VobSub index file, v7\nsize: 720x576\nid: en, index: 0\n"
                                           "timestamp: 00:00:10:000, filepos: 000000000\n");
  EXPECT_EQ(ReadFile(PathOf("fixed.sub")), std::string(2048, '\x01'));
}

}  // namespace
