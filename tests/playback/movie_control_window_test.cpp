// Movie control on the real main window: starting, failing to start, the
// enabling table, continued play, the open dialog and the auto-loaded
// subtitle, with nested loops running in between.
#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include "window_fixture.h"

using namespace window_test;

namespace {

QStringList ShownNames(QFileDialog* dialog) {
  auto* view = dialog->findChild<QListView*>("listView");
  QStringList names;
  if (!view) return names;
  QAbstractItemModel* model = view->model();
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < model->rowCount(root); ++row) {
    const QModelIndex index = model->index(row, 0, root);
    if (model->flags(index) & Qt::ItemIsEnabled) names << model->data(index).toString();
  }
  names.sort();
  return names;
}

// Types the path into the dialog's name field and confirms, as a user does.
void ChooseFile(QFileDialog* dialog, const std::string& path) {
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(QString::fromStdString(path));
  static_cast<QDialog*>(dialog)->accept();
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the dialog did not take " << path;
    dialog->reject();
  }
}

TEST_F(PlaybackWindow, StartMovieRunsTheTwelveSteps) {
  doubles::Script().videoWidth = 640;
  doubles::Script().videoHeight = 480;
  window->n005Click(window->n003);  // a forced rate before the start
  const std::string movie = WriteFile("movie.avi");
  Start(movie, 150, 25000);

  // Fitting the window to the picture may tell the library of the new size.
  const std::vector<std::string> expected = {"PlayFile", "GetFrameRate", "GetDur", "GetVideoWH"};
  std::vector<std::string> calls = doubles::CallNames();
  calls.erase(std::remove(calls.begin(), calls.end(), "SizeChange"), calls.end());
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(doubles::Calls()[0].path, movie);
  EXPECT_EQ(doubles::Calls()[0].window, static_cast<QvWindowHandle>(static_cast<QWidget*>(window->plMovie)));
  EXPECT_EQ(window->Playback().MovieFile(), movie);
  EXPECT_EQ(window->Bitmaps().LastIndex(), -1);
  EXPECT_EQ(window->Subtitles().FrameRate, 25);
  EXPECT_EQ(window->Subtitles().MovieFrameRate, 25);
  EXPECT_TRUE(window->tmMovie->isActive());
  EXPECT_EQ(window->Playback().MovieLength(), 150);
  EXPECT_EQ(window->tbMain->maximum(), 150);
  EXPECT_EQ(window->StatusText(1), "150/0:0:6");
  EXPECT_EQ(window->StatusText(2), "25fps");
  EXPECT_EQ(window->StatusText(3), "640*480");
  EXPECT_EQ(window->StatusText(4), "Subtitle FrameRate:Same As Movie");
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
  EXPECT_FALSE(window->n003->isChecked());

  Start(WriteFile("other.mpg"), 1000, 23976);
  EXPECT_EQ(window->Subtitles().FrameRate, 23.976);
  EXPECT_EQ(window->StatusText(1), "1000/0:0:42");
  EXPECT_EQ(window->StatusText(2), "23.976fps");
}

TEST_F(PlaybackWindow, StartWithoutFrameRateStopsAndShowsTheErrorBox) {
  for (int32_t milliFps : {0, -5000}) {
    doubles::Reset();
    Start(WriteFile("good.avi"), 77, 25000);
    window->SetStatusText(3, "kept");
    doubles::Reset();
    bool shown = false;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      shown = true;
      EXPECT_EQ(box->text(), "Can not get the frame rate of the movie");
      EXPECT_EQ(box->windowTitle(), "error");
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      EXPECT_EQ(box->parentWidget(), window);  // owned by the main window
      EXPECT_EQ(doubles::CallCount("StopMovie"), 1);
      EXPECT_FALSE(window->tmMovie->isActive());
      box->button(QMessageBox::Ok)->click();
    });
    const std::string bad = WriteFile("bad.avi");
    Start(bad, 999, milliFps);
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->Playback().MovieFile(), bad);
    EXPECT_EQ(window->Subtitles().FrameRate, milliFps / 1000.0);
    EXPECT_EQ(window->Subtitles().MovieFrameRate, 25);
    EXPECT_EQ(window->Playback().MovieLength(), 77);
    EXPECT_EQ(window->tbMain->maximum(), 77);
    EXPECT_EQ(window->StatusText(1), "77/0:0:3");
    EXPECT_EQ(window->StatusText(3), "kept");
    EXPECT_EQ(doubles::CallCount("GetDur"), 0);

    // Play after the failed start runs the tick although the rate is unusable:
    // panel 0 keeps its text.
    window->SetStatusText(0, "before");
    window->Play1Click();
    EXPECT_EQ(doubles::CallCount("PlayMovie"), 1);
    EXPECT_TRUE(window->tmMovie->isActive());
    window->tmMovieTimer();
    EXPECT_EQ(window->StatusText(0), "before");
    window->Stop1Click();
  }
}

TEST_F(PlaybackWindow, EnablingTableByState) {
  struct Expect {
    bool play, pause, stop, view, continued, language;
  };
  auto check = [&](const Expect& e, const char* state) {
    window->ApplicationEvents1Idle();
    EXPECT_TRUE(window->PlayFile1->isEnabled()) << state;
    EXPECT_TRUE(window->tbtnOpenFile->isEnabled()) << state;
    EXPECT_EQ(window->Play1->isEnabled(), e.play) << state;
    EXPECT_EQ(window->tbtnPlay->isEnabled(), e.play) << state;
    EXPECT_EQ(window->Pause1->isEnabled(), e.pause) << state;
    EXPECT_EQ(window->tbtnPause->isEnabled(), e.pause) << state;
    EXPECT_EQ(window->Stop1->isEnabled(), e.stop) << state;
    EXPECT_EQ(window->tbtnStop->isEnabled(), e.stop) << state;
    for (QAction* view : {window->NN1, window->NN2, window->NN3, window->tbtnNN1, window->tbtnNN2, window->tbtnNN3}) {
      EXPECT_EQ(view->isEnabled(), e.view) << state << " " << view->objectName().toStdString();
    }
    EXPECT_EQ(window->ContinuedPlayFile1->isEnabled(), e.continued) << state;
    EXPECT_EQ(window->ChangeSubtitleLanguage1->isEnabled(), e.language) << state;
    EXPECT_TRUE(window->LoadSubtitle1->isEnabled()) << state;
    EXPECT_TRUE(window->AdjustSubtitle1->isEnabled()) << state;
  };
  check({false, false, false, false, false, false}, "no movie");
  Start(WriteFile("movie.avi"));
  check({false, true, true, true, true, false}, "running");
  window->Pause1Click();
  check({false, true, true, true, true, false}, "paused");
  window->Pause1Click();
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 2);
  window->Stop1Click();
  check({true, false, false, false, true, false}, "stopped");
  window->Subtitles().BitmapMode = true;
  window->Playback().SetMovieLength(0);
  check({true, false, false, false, false, true}, "stopped, bitmap set, no length");
  window->Play1Click();
  check({false, true, true, true, false, true}, "played again");

  // The handler runs by itself whenever the event loop has nothing to do.
  window->Stop1Click();
  EXPECT_TRUE(WaitFor([this] { return window->Play1->isEnabled() && !window->Stop1->isEnabled(); }));
}

TEST_F(PlaybackWindow, ContinuedPlayAddsTheLengthEvenWhenCancelled) {
  Start(WriteFile("part1.avi"), 150);
  auto cancel = [] { WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); }); };
  cancel();
  window->ContinuedPlayFile1Click();
  EXPECT_EQ(window->Playback().FrameOffset(), 150);
  cancel();
  window->ContinuedPlayFile1Click();
  EXPECT_EQ(window->Playback().FrameOffset(), 300);
  EXPECT_EQ(doubles::CallCount("PlayFile"), 1);

  // A drop keeps the accumulated offset.
  Start(WriteFile("part2.avi"), 200);
  EXPECT_EQ(window->Playback().FrameOffset(), 300);
  EXPECT_EQ(window->Playback().MovieLength(), 200);

  // Choosing a file in the dialog starts it.
  const std::string part3 = WriteFile("part3.avi");
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    ChooseFile(d, part3);
  });
  window->ContinuedPlayFile1Click();
  EXPECT_EQ(window->Playback().FrameOffset(), 500);
  EXPECT_EQ(window->Playback().MovieFile(), part3);
  EXPECT_EQ(doubles::CallCount("PlayFile"), 3);
  EXPECT_TRUE(window->tmMovie->isActive());

  // Play File, even cancelled, forgets the offset and the length; the movie goes on.
  cancel();
  window->PlayFile1Click();
  EXPECT_EQ(window->Playback().FrameOffset(), 0);
  EXPECT_EQ(window->Playback().MovieLength(), 0);
  EXPECT_TRUE(window->tmMovie->isActive());
  window->ApplicationEvents1Idle();
  EXPECT_FALSE(window->ContinuedPlayFile1->isEnabled());

  // A drop of nothing does nothing.
  const size_t calls = doubles::Calls().size();
  window->DropFileTarget1Drop({});
  EXPECT_EQ(doubles::Calls().size(), calls);
}

TEST_F(PlaybackWindow, OpenDialogShowsTheFilesEachFilterNames) {
  for (const char* name : {"a.avi", "B.AVI", "c.mpg", "d.mpeg", "Some Film.mkv", "e.txt", "f"}) WriteFile(name);
  window->Playback().SetMovieFile(PathOf("a.avi"));  // the dialog opens in the movie's folder
  bool checked = false;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Play DivX Movie");
    const QStringList captions = {
        "DivX Movie(*.avi)", "VCD Movie(*.mpg,*.mpeg)",
        "All Movie files(*.avi,*.mpg,*.mpeg,*.mkv,*.mp4,*.m4v,*.mov,*.webm,*.ogv,*.wmv,*.flv,*.ts,*.m2ts)",
        "All files (*)"};
    EXPECT_EQ(d->nameFilters(), captions);
    EXPECT_EQ(d->selectedNameFilter(), captions[2]);
    auto* combo = d->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(combo, nullptr);
    const QStringList shown[] = {{"B.AVI", "a.avi"},
                                 {"c.mpg", "d.mpeg"},
                                 {"B.AVI", "Some Film.mkv", "a.avi", "c.mpg", "d.mpeg"},
                                 {"B.AVI", "Some Film.mkv", "a.avi", "c.mpg", "d.mpeg", "e.txt", "f"}};
    // The folder is read in the background: wait for it.
    WaitFor([&] { return ShownNames(d) == shown[2]; });
    for (int f = 0; f < 4; ++f) {
      combo->setCurrentIndex(f);
      emit combo->activated(f);
      emit combo->textActivated(combo->itemText(f));
      WaitFor([&] { return ShownNames(d) == shown[f]; });
      EXPECT_EQ(ShownNames(d), shown[f]) << f;
    }
    checked = true;
    ChooseFile(d, PathOf("d.mpeg"));
  });
  window->PlayFile1Click();
  EXPECT_TRUE(checked);
  EXPECT_EQ(window->Playback().MovieFile(), PathOf("d.mpeg"));
  EXPECT_TRUE(window->tmMovie->isActive());
}

TEST_F(PlaybackWindow, AutoLoadTakesTheFirstExistingNameOnly) {
  // .idx, .sub and .srt: the bitmap set, through movie.idx.
  WriteFile("movie.idx");
  WriteFile("movie.sub");
  WriteFile("movie.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nText\r\n");
  WhenShown<QDialog>([](QDialog* d) { d->close(); });  // the language choice
  Start(PathOf("movie.avi"));
  EXPECT_EQ(doubles::CallCount("LoadVobSubFile"), 1);
  for (const doubles::Call& call : doubles::Calls()) {
    if (call.function == "LoadVobSubFile") {
      EXPECT_EQ(call.path, PathOf("movie"));
    }
  }
  EXPECT_TRUE(window->Subtitles().BitmapMode);
  EXPECT_EQ(window->Subtitles().SubtitleFile, PathOf("movie.idx"));

  // .idx and .srt without .sub: movie.idx goes to detection, which knows no
  // such layout; movie.srt is not tried.
  std::filesystem::remove(PathOf("movie.sub"));
  doubles::Reset();
  bool unknown = false;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    unknown = box->text().startsWith("Unknown subtitle file format");
    box->button(QMessageBox::Ok)->click();
  });
  Start(PathOf("movie.avi"));
  EXPECT_TRUE(unknown);
  EXPECT_EQ(doubles::CallCount("LoadVobSubFile"), 0);
  EXPECT_FALSE(window->Subtitles().BitmapMode);
  EXPECT_EQ(window->Subtitles().SubtitleFile, PathOf("movie.idx"));

  // .sub and .srt: movie.sub, read as text.
  std::filesystem::remove(PathOf("movie.idx"));
  WriteFile("movie.sub", "{100}{200}Frames\r\n");
  Start(PathOf("movie.avi"));
  EXPECT_EQ(window->Subtitles().SubtitleFile, PathOf("movie.sub"));
  EXPECT_EQ(window->Subtitles().CueTextAt(150), "Frames");

  // None of the four: the cues stay.
  Start(WriteFile("alone.mpg"));
  EXPECT_EQ(window->Subtitles().SubtitleFile, PathOf("movie.sub"));
  EXPECT_EQ(window->Subtitles().CueTextAt(150), "Frames");
}

TEST_F(PlaybackWindow, CommandsAndTicksInsideAnOpenLoadGoOnSafely) {
  // movie.idx without movie.sub: the unknown-format box has no owner, so the
  // window stays usable while it is open. Ticks run, and another movie is
  // dropped and started inside it.
  WriteFile("first.idx");
  WriteFile("first.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nText\r\n");
  WriteFile("second.srt", "1\r\n00:00:01,000 --> 00:00:09,000\r\nSecond\r\n");
  int boxes = 0;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    ++boxes;
    doubles::Script().position = 50;
    // The tick keeps running.
    EXPECT_TRUE(WaitFor([this] { return window->StatusText(0) == "50/0:0:2"; })) << window->StatusText(0).toStdString();
    Start(PathOf("second.avi"), 400);
    EXPECT_EQ(window->Subtitles().SubtitleFile, PathOf("second.srt"));
    box->button(QMessageBox::Ok)->click();
  });
  Start(PathOf("first.avi"));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(window->Playback().MovieFile(), PathOf("second.avi"));
  EXPECT_EQ(window->Playback().MovieLength(), 400);
  // The outer load ended last: its name stands, its file had no known layout.
  EXPECT_EQ(window->Subtitles().SubtitleFile, PathOf("first.idx"));
  EXPECT_EQ(window->Subtitles().CueTextAt(50), "Second");
}

TEST_F(PlaybackWindow, ClosingTheWindowDuringTheOpenDialogIsSafe) {
  QPointer<TfmMain> guard(window);
  WhenShown<QFileDialog>([&](QFileDialog*) {
    delete window;
    window = nullptr;
  });
  guard->PlayFile1Click();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(doubles::CallCount("PlayFile"), 0);
}

}  // namespace
