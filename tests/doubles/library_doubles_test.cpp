// The doubles answer from the script, record calls in order and hand out
// fresh picture copies; PlayFile's posted WM_GRAPHNOTIFY reaches GraphNotify.
#include "library_doubles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <QWidget>

#include "window_message.h"
#include "window_messages.h"

namespace {

// Stands for the movie panel: runs GraphNotify for each WM_GRAPHNOTIFY.
class Panel : public QWidget {
 protected:
  bool event(QEvent* e) override {
    // Only window-message events carrying WM_GRAPHNOTIFY are taken and reported handled;
    // everything else goes to QWidget as usual.
    if (e->type() == WindowMessageEventType &&
        static_cast<WindowMessageEvent*>(e)->Msg == WM_GRAPHNOTIFY) {
      GraphNotify();
      return true;
    }
    return QWidget::event(e);
  }
};

class DoublesTest : public ::testing::Test {
 protected:
  // The script and the call record are static and outlive each test, so each test starts from the
  // defaults.
  void SetUp() override { doubles::Reset(); }
};

TEST_F(DoublesTest, AnswersFromScriptAndRecordsCallsInOrder) {
  auto& s = doubles::Script();
  s.frameRateMilli = 23976;
  s.duration = 1500;
  s.videoWidth = 640;
  s.videoHeight = 480;
  s.results["PlayMovie"] = 7;
  int32_t rate = 0, dur = 0, w = 0, h = 0, pos = -1;
  // PlayFile has no entry in results, so it answers 0; PlayMovie below answers the scripted 7.
  EXPECT_EQ(PlayFile("/movies/a.avi", reinterpret_cast<QvWindowHandle>(0x1234)), 0);
  GetFrameRate(&rate);
  GetDur(&dur);
  GetVideoWH(&w, &h);
  SetPos(99);
  GetPos(&pos);
  EXPECT_EQ(PlayMovie(), 7);
  SetFullScreen(1);
  EXPECT_EQ(rate, 23976);
  EXPECT_EQ(dur, 1500);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(pos, 99);
  EXPECT_EQ(s.fullScreen, 1);
  const std::vector<std::string> expected = {"PlayFile", "GetFrameRate", "GetDur", "GetVideoWH",
                                             "SetPos", "GetPos", "PlayMovie", "SetFullScreen"};
  EXPECT_EQ(doubles::CallNames(), expected);
  const auto& calls = doubles::Calls();
  EXPECT_EQ(calls[0].path, "/movies/a.avi");
  EXPECT_EQ(calls[0].window, reinterpret_cast<QvWindowHandle>(0x1234));
  // Index 4 is SetPos and index 7 SetFullScreen in the expected order above.
  EXPECT_EQ(calls[4].args, std::vector<int64_t>{99});
  EXPECT_EQ(calls[7].args, std::vector<int64_t>{1});
}

TEST_F(DoublesTest, LanguagesFramesAndPictures) {
  auto& s = doubles::Script();
  s.langNum = 2;
  // The empty second name checks that only its terminator is copied; index 2 lies beyond the list.
  s.langNames = {"English", ""};
  s.frameAtMs = {{1000, 0x100}, {2000, 1}};
  s.currentIndex = 4;
  s.rect[2] = 2;
  s.rect[3] = 1;
  s.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  LoadVobSubFile("/subs/movie");
  EXPECT_EQ(GetLangNum(), 2);
  char buffer[256];
  const char* names[] = {"English", "", "(Not detected)"};
  for (int i = 0; i <= 2; ++i) {
    // Filling with 'x' first makes a missing terminator or a stale name show up in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    GetLangName(i, buffer);
    EXPECT_STREQ(buffer, names[i]) << i;
  }
  SetCurrentLang(1);
  EXPECT_EQ(s.currentLang, 1);
  EXPECT_EQ(GetFrame(1000), 0x100);  // only the low byte counts: no picture
  EXPECT_EQ(GetFrame(2000), 1);
  EXPECT_EQ(GetFrame(3000), 0);
  // Set after the map lookups above; from here on frameAt answers instead of frameAtMs.
  s.frameAt = [](int32_t ms) { return ms >= 5000 ? 1 : 0; };
  EXPECT_EQ(GetFrame(5000), 1);
  EXPECT_EQ(GetCurrentIndex(), 4);

  uint8_t* first = nullptr;
  int32_t rect[4] = {-1, -1, -1, -1};
  GetDataPointer(&first, rect);
  EXPECT_EQ(rect[2], 2);
  EXPECT_EQ(rect[3], 1);
  ASSERT_NE(first, nullptr);
  first[0] = 0;  // the caller scales colours in place
  uint8_t* second = nullptr;
  // The second call hands out a new copy of Script().pixels, so the write through first must not
  // show in second.
  GetDataPointer(&second, rect);
  EXPECT_EQ(second, doubles::LastPixelBuffer());
  EXPECT_EQ(std::vector<uint8_t>(second, second + 8), s.pixels);
  // The first recorded call is LoadVobSubFile, with its path kept.
  EXPECT_EQ(doubles::Calls()[0].path, "/subs/movie");
  EXPECT_EQ(doubles::CallCount("GetDataPointer"), 2);
}

TEST_F(DoublesTest, PlayFilePostsGraphNotifyToTheWindow) {
  int argc = 1;
  char name[] = "doubles";
  char* argv[] = {name};
  // Posting a window message and processing it needs an application object; this one lives only
  // for this test.
  QApplication app(argc, argv);
  Panel panel;
  doubles::Script().playFilePostsGraphNotify = true;
  PlayFile("m.avi", static_cast<QWidget*>(&panel));
  EXPECT_EQ(doubles::Script().graphNotifyCount, 0);  // posted, never sent
  // Delivers the posted message to Panel::event, which calls GraphNotify.
  QCoreApplication::processEvents();
  EXPECT_EQ(doubles::Script().graphNotifyCount, 1);
  EXPECT_EQ(doubles::CallNames(), (std::vector<std::string>{"PlayFile", "GraphNotify"}));
}

TEST_F(DoublesTest, HookAndOnCallAndReset) {
  int seen = 0;
  // FreeHook also reaches onCall but is not counted, so seen stays 1.
  doubles::Script().onCall = [&](const doubles::Call& c) {
    if (c.function == "SetHook") ++seen;
  };
  SetHook();
  EXPECT_TRUE(doubles::Script().hookInstalled);
  FreeHook();
  EXPECT_FALSE(doubles::Script().hookInstalled);
  EXPECT_EQ(seen, 1);
  doubles::Reset();
  EXPECT_TRUE(doubles::Calls().empty());
  EXPECT_EQ(doubles::Script().langNum, -1);
  // Reset() clears onCall along with the other scripted values.
  EXPECT_FALSE(doubles::Script().onCall);
}

}  // namespace
