// QuorvexDll against real movies made by ffmpeg, with no video or sound
// device (null outputs): rates, lengths, sizes, positions, exact seeks,
// pause, stop and play, the end of the movie, notifications, bad files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>

#include "libraries.h"
#include "movie_maker.h"
#include "test_app.h"
#include "test_options.h"
#include "window_messages.h"

using namespace quorvex_test;

namespace {

struct Case {
  const char* name;
  MovieRecipe recipe;
  int32_t milliFps;
};

const Case kCases[] = {
    {"avi_mpeg4_mp3_25", {"a25.avi", "mpeg4", "libmp3lame", "25", 50}, 25000},
    {"avi_mpeg4_pcm_23976", {"a23.avi", "mpeg4", "pcm_s16le", "24000/1001", 48}, 23976},
    {"avi_mpeg4_pcm_2997", {"a29.avi", "mpeg4", "pcm_s16le", "30000/1001", 60}, 29970},
    {"mpeg1_25", {"m1_25.mpg", "mpeg1video", "mp2", "25", 50}, 25000},
    {"mpeg2_2997", {"m2_29.mpg", "mpeg2video", "mp2", "30000/1001", 60}, 29970},
    {"mpeg2_23976", {"m2_23.mpg", "mpeg2video", "mp2", "24000/1001", 48}, 23976},
    // The AAC encoder's lead-in starts the sound 23 ms before the first picture.
    {"mkv_mpeg4_aac_25", {"k25.mkv", "mpeg4", "aac", "25", 50}, 25000},
    // Without sound the duration ends where the last frame starts.
    {"mpeg1_25_silent", {"m1_silent.mpg", "mpeg1video", "", "25", 100}, 25000},
    {"mpeg2_2997_silent", {"m2_silent.mpg", "mpeg2video", "", "30000/1001", 60}, 29970},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Each movie is made the first time a test asks for it (ctest runs every
// test in its own process, so only the movies a test needs are made).
QByteArray PathOf(const char* name) {
  static QTemporaryDir dir;
  static std::map<std::string, QString> made;
  auto found = made.find(name);
  if (found == made.end()) {
    for (const Case& c : kCases) {
      if (std::string(c.name) != name) continue;
      QString error;
      const QString path = MakeMovie(dir.path(), c.recipe, &error);
      EXPECT_FALSE(path.isEmpty()) << error.toStdString();
      found = made.emplace(name, path).first;
    }
  }
  return found == made.end() ? QByteArray() : found->second.toLocal8Bit();
}

class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    QuorvexDllUseNullOutputs(true);
    router = std::make_unique<GraphNotifyRouter>(&panel);
  }
  void TearDown() override {
    StopMovie();
    router.reset();
  }
  // Waits until the position has stopped changing (a seek or a pause has settled).
  int32_t SettledPos() {
    int32_t last = Pos();
    int stable = 0;
    WaitFor(
        [&] {
          const int32_t now = Pos();
          stable = now == last ? stable + 1 : 0;
          last = now;
          return stable >= 15;
        },
        3000);
    return last;
  }
  QWidget panel;
  std::unique_ptr<GraphNotifyRouter> router;
};

class EachMovie : public Library, public ::testing::WithParamInterface<Case> {
 protected:
  // The rate, length and size the library reports for the movie played.
  static void ExpectFactsOf(const Case& c) {
    EXPECT_EQ(Rate(), c.milliFps);
    EXPECT_EQ(Dur(), c.recipe.frames);
    int32_t w = 0, h = 0;
    GetVideoWH(&w, &h);
    EXPECT_EQ(w, c.recipe.width);
    EXPECT_EQ(h, c.recipe.height);
  }
};

TEST_P(EachMovie, ReportsRateLengthAndSizeRightAfterPlayFile) {
  const Case& c = GetParam();
  PlayFile(PathOf(c.name).constData(), &panel);
  ExpectFactsOf(c);
}

// The probe's facts are kept for playing the file, the engine started
// ahead: the same rate, length and size as a movie played unprobed.
TEST_P(EachMovie, ProbeFindsAMovieItCanPlayAndItsFactsServeThePlay) {
  const Case& c = GetParam();
  EXPECT_EQ(ProbeMovie(PathOf(c.name).constData()), 1);
  PrepareEngine();
  PlayFile(PathOf(c.name).constData(), &panel);
  ExpectFactsOf(c);
}

TEST_P(EachMovie, SetPosShowsExactlyThatFrame) {
  const Case& c = GetParam();
  PlayFile(PathOf(c.name).constData(), &panel);
  PauseMovie();
  const int32_t last = Dur() - 1;
  EXPECT_EQ(last, c.recipe.frames - 1);
  for (int32_t frame : {c.recipe.frames / 2, 1, 0, 13, c.recipe.frames - 2, c.recipe.frames - 1, 7}) {
    SetPos(frame);
    EXPECT_EQ(SettledPos(), frame) << c.name << " frame " << frame;
  }
  SetPos(last + 100);
  EXPECT_EQ(SettledPos(), last) << "past the end: the last frame";
  SetPos(-5);
  EXPECT_EQ(SettledPos(), 0) << "before the start: the first frame";
}

INSTANTIATE_TEST_SUITE_P(Movies, EachMovie, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file replaced after its probe is counted again: the kept facts are the
// probed file's only.
TEST_F(Library, AFileReplacedAfterItsProbeIsCountedAgain) {
  QTemporaryDir dir;
  const QString path = dir.filePath("film.mpg");
  ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(PathOf("mpeg2_2997")), path));
  ASSERT_EQ(ProbeMovie(path.toLocal8Bit().constData()), 1);
  const QString other = dir.filePath("other.mpg");
  ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(PathOf("mpeg1_25_silent")), other));
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(other, path));
  PlayFile(path.toLocal8Bit().constData(), &panel);
  EXPECT_EQ(Rate(), 25000);
  EXPECT_EQ(Dur(), 100);
}

TEST_F(Library, EndOfMoviePostsStopPlaybackToTheMainWindowOnly) {
  TfmMain main;
  TfmMain otherTitle;
  otherTitle.setWindowTitle("Quorvex 2");
  QWidget plainQuorvex;
  plainQuorvex.setWindowTitle("Quorvex");
  PlayFile(PathOf("mpeg1_25").constData(), &panel);
  ASSERT_TRUE(WaitFor([&] { return !main.messages.empty(); }, 20000));
  Pump(100);
  EXPECT_EQ(main.messages, std::vector<uint32_t>{WM_STOPPLAYBACK});
  EXPECT_TRUE(otherTitle.messages.empty());
  EXPECT_EQ(Pos(), Dur() - 1) << "after the end the position stays on the last frame";
}

TEST_F(Library, GraphNotifyIsPostedNeverSentAndDrainsEverything) {
  PlayFile(PathOf("avi_mpeg4_mp3_25").constData(), &panel);
  EXPECT_EQ(router->notifications, 0) << "nothing delivered synchronously inside PlayFile";
  ASSERT_TRUE(WaitFor([&] { return router->notifications > 0; }, 5000));
  PauseMovie();
  Pump(200);
  // Drained: further calls find nothing and return at once.
  for (int i = 0; i < 100; ++i) GraphNotify();
  const int before = router->notifications;
  PauseMovie();  // new engine events: a new notification follows
  EXPECT_TRUE(WaitFor([&] { return router->notifications > before; }, 5000));
}

TEST_F(Library, PauseTogglesAndNothingElseResumes) {
  QuorvexDllUseNullOutputs(false);  // real time, so a paused movie visibly stands
  PlayFile(PathOf("avi_mpeg4_pcm_2997").constData(), &panel);
  ASSERT_TRUE(WaitFor([] { return Pos() >= 3; }, 5000));
  PauseMovie();
  const int32_t paused = SettledPos();
  EXPECT_GT(paused, 0);
  Pump(400);
  EXPECT_EQ(Pos(), paused);
  PlayMovie();  // a movie is open: Play does not resume it
  Pump(300);
  EXPECT_EQ(Pos(), paused);
  PauseMovie();
  EXPECT_TRUE(WaitFor([&] { return Pos() >= paused + 3; }, 3000)) << "second pause resumes";
}

TEST_F(Library, StopThenPlayPlaysTheLastMovieAgain) {
  QuorvexDllUseNullOutputs(false);
  PlayFile(PathOf("mpeg2_2997").constData(), &panel);
  Pump(500);
  StopMovie();
  Pump(100);
  PlayMovie();
  EXPECT_EQ(Rate(), 29970);
  EXPECT_LE(Pos(), 3) << "played again from the start";
  EXPECT_TRUE(WaitFor([&] { return Pos() >= 6; }, 3000)) << "and it plays";
}

TEST_F(Library, ANewFileReplacesTheOpenOne) {
  PlayFile(PathOf("avi_mpeg4_pcm_23976").constData(), &panel);
  PauseMovie();
  PlayFile(PathOf("mpeg2_2997").constData(), &panel);
  EXPECT_EQ(Rate(), 29970);
  EXPECT_TRUE(WaitFor([&] { return Pos() > 5; }, 5000)) << "the new movie starts playing, not paused";
}

TEST_F(Library, FilesThatAreNoMoviesGiveNoRateAndNoCrash) {
  QTemporaryDir dir;
  const QString text = dir.filePath("notes.avi");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\n00:00:01,000 --> 00:00:02,000\nnot a movie\n");
  }
  const QString empty = dir.filePath("empty.mpg");
  QFile(empty).open(QIODevice::WriteOnly);
  const QString truncated = dir.filePath("cut.avi");
  {
    QFile source(QString::fromLocal8Bit(PathOf("avi_mpeg4_mp3_25")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(source.read(200));
  }
  const QString playlist = dir.filePath("list.avi");
  {
    QFile f(playlist);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#EXTM3U\n" + PathOf("mpeg1_25") + "\n");
  }
  QString error;
  const QString soundOnly = MakeMovie(dir.path(), {"tone.mpg", "", "mp2", "25", 50}, &error);
  ASSERT_FALSE(soundOnly.isEmpty()) << error.toStdString();
  const std::vector<QByteArray> bad{text.toLocal8Bit(),
                                    empty.toLocal8Bit(),
                                    truncated.toLocal8Bit(),
                                    soundOnly.toLocal8Bit(),
                                    playlist.toLocal8Bit(),
                                    dir.filePath("missing.avi").toLocal8Bit(),
                                    dir.path().toLocal8Bit(),
                                    QByteArray()};
  for (const QByteArray& path : bad) {
    // The probe asked before playing agrees: none of them is a movie.
    EXPECT_EQ(ProbeMovie(path.isNull() ? nullptr : path.constData()), 0) << path.constData();
    PlayFile(path.constData(), &panel);
    EXPECT_LE(Rate(), 0) << path.constData();
    EXPECT_EQ(Dur(), 0) << path.constData();
    SetPos(10);
    PauseMovie();
    GetPos(nullptr);
    EXPECT_EQ(Pos(), 0);
    PlayMovie();  // Play after a failed start: tries again, fails again
    EXPECT_LE(Rate(), 0);
    Pump(50);
  }
  PlayFile(nullptr, &panel);
  EXPECT_LE(Rate(), 0);
  // And a real movie still opens afterwards.
  PlayFile(PathOf("mpeg1_25").constData(), &panel);
  EXPECT_EQ(Rate(), 25000);
}

}  // namespace
