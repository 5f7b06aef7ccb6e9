// "Automatic" in the synchronisation dialog on a real movie with speech
// (the library doubles play it; the fit decodes its sound with FFmpeg).
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>

#include "speech_movie.h"
#include "synchronize_dialog.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

class AutoSync : public PlaybackWindow {
 protected:
  // The movie with speech dropped on the window with its subtitle written
  // for 23.976 fps and 3.5 s late; the dialog open.
  void StartWithSubtitle(bool withSound = true) {
    const std::string movie = PathOf("speech.mkv");
    ASSERT_TRUE(speech_movie::Make(PathOf(""), movie, 80, withSound));
    WriteFile("speech.srt", speech_movie::SubRip(25, 23.976, 3500));
    doubles::Script().duration = 2000;
    window->DropFileTarget1Drop({QString::fromStdString(movie)});
    ASSERT_TRUE(WaitFor([this] { return window->tmMovie->isActive(); }));
    ASSERT_EQ(window->Subtitles().Cues.size(), 16u);
    synchronize->show();  // as "Synchronize Subtitle" shows it, without its modal loop
  }

  QPushButton* Automatic() { return synchronize->findChild<QPushButton*>("btnAutomatic"); }
  QPushButton* Stop() { return synchronize->findChild<QPushButton*>("btnStopAutomatic"); }
  QString Said() { return synchronize->findChild<QLabel*>("lbAutomatic")->text(); }
  bool Done() { return Automatic()->isEnabled() && !Said().isEmpty(); }
};

TEST_F(AutoSync, FitsOffsetAndRateAndCancelPutsBackTheTimingFromBefore) {
  StartWithSubtitle();
  synchronize->seSyn->setValue(200);  // a timing of the user's own, before the fit
  Automatic()->click();
  EXPECT_FALSE(Automatic()->isEnabled());
  EXPECT_TRUE(Stop()->isEnabled());
  ASSERT_TRUE(WaitFor([this] { return Done(); }, 60000));
  EXPECT_TRUE(Said().startsWith("Fitted")) << Said().toStdString();
  EXPECT_NEAR(synchronize->seSyn->value(), 3500, 100);
  EXPECT_EQ(window->Playback().SyncOffset(), synchronize->seSyn->value());
  EXPECT_TRUE(window->n001->isChecked());
  EXPECT_FALSE(window->SameAsMovie1->isChecked());
  EXPECT_DOUBLE_EQ(window->Subtitles().FrameRate, 23.976);
  EXPECT_EQ(synchronize->findChild<QProgressBar*>("pbAutomatic")->value(), 100);

  synchronize->BitBtn2->click();  // Cancel
  EXPECT_EQ(synchronize->seSyn->value(), 200);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
  EXPECT_FALSE(window->n001->isChecked());
}

TEST_F(AutoSync, FitsThePictureTimesOfABitmapSetWhereTheTickLooksThemUp) {
  StartWithSubtitle();
  window->Subtitles().BitmapMode = true;  // as a loaded idx/sub set leaves it
  doubles::Script().pictureTimes = speech_movie::PictureTimes(25, 23.976, 3500);
  Automatic()->click();
  ASSERT_TRUE(WaitFor([this] { return Done(); }, 60000));
  EXPECT_TRUE(Said().startsWith("Fitted")) << Said().toStdString();
  EXPECT_NEAR(synchronize->seSyn->value(), 3500, 100);
  EXPECT_TRUE(window->n001->isChecked());

  // At the frame where the first line is spoken, the tick asks the library
  // for the time of that line's picture.
  const int32_t pictureStart = doubles::Script().pictureTimes[0];
  Tick(2000 * 25 / 1000);
  int32_t asked = -1;
  for (const doubles::Call& call : doubles::Calls())
    if (call.function == "GetFrame") asked = static_cast<int32_t>(call.args[0]);
  EXPECT_NEAR(asked, pictureStart, 100);
}

TEST_F(AutoSync, ABitmapSetWithoutPicturesChangesNothing) {
  StartWithSubtitle();
  window->Subtitles().BitmapMode = true;
  doubles::Script().pictureTimes.clear();
  Automatic()->click();
  EXPECT_EQ(Said(), "No picture in the subtitle: the timing was left as it was.");
  EXPECT_TRUE(Automatic()->isEnabled());
}

TEST_F(AutoSync, StopEndsTheWorkAndChangesNothingASecondRequestIsRefused) {
  StartWithSubtitle();
  Automatic()->click();
  ASSERT_TRUE(Stop()->isEnabled());
  window->AutomaticSync1->trigger();  // the menu item while it runs
  ASSERT_TRUE(WaitFor([this] { return Said().startsWith("Already"); }));
  Stop()->click();  // returns once the worker has ended
  EXPECT_TRUE(Automatic()->isEnabled());
  EXPECT_EQ(Said(), "Stopped: the timing was left as it was.");
  EXPECT_EQ(synchronize->seSyn->value(), 0);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
}

TEST_F(AutoSync, MovieWithoutSoundSaysSoAndChangesNothing) {
  StartWithSubtitle(false);
  Automatic()->click();
  ASSERT_TRUE(WaitFor([this] { return Done(); }, 30000));
  EXPECT_EQ(Said(), "The movie has no sound: the timing was left as it was.");
  EXPECT_EQ(synchronize->seSyn->value(), 0);
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
}

}  // namespace
