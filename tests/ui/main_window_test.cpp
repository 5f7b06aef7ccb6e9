// The real main window under the display with the scripted library doubles:
// layout and commands, settings, error and message boxes, the message hook,
// the notification handlers, geometry and full screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QPainter>
#include <QProcess>
#include <QResizeEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "about_box.h"
#include "image_surface.h"
#include "ini_profile.h"
#include "instance_window.h"
#include "process_check.h"
#include "strip_splitter.h"
#include "subtitle_font_dialog.h"
#include "subtitle_fonts.h"
#include "subtitle_label.h"
#include "window_class.h"
#include "window_message.h"
#include "window_messages.h"
#include "window_stacking.h"
#include "wait_for.h"
#include "window_support.h"

using namespace window_test;

namespace {

QSize ScreenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

// ---------------------------------------------------------------- layout

TEST_F(MainWindowTest, MenusHaveTheirCaptionsShortcutsAndTags) {
  CreateWindows(false);
  struct Item {
    QAction* action;
    const char* caption;
    QKeySequence shortcut;
  } items[] = {
      {window->PlayFile1, "&Play File ...", QKeySequence("Ctrl+O")},
      {window->ContinuedPlayFile1, "Continued Play File ...", {}},
      {window->Play1, "Play", {}},
      {window->Pause1, "Pause", QKeySequence("Ctrl+P")},
      {window->Stop1, "Stop", QKeySequence("Ctrl+S")},
      {window->Exit1, "&Exit", {}},
      {window->LoadSubtitle1, "&Load Subtitle ...", QKeySequence("Ctrl+L")},
      {window->SetSubtitleFont1, "Set Subtitle Font ...", {}},
      {window->SameAsMovie1, "Same As Movie", {}},
      {window->n001, "23.976", {}},
      {window->n005, "30.000", {}},
      {window->AdjustSubtitle1, "Synchronize Subtitle", {}},
      {window->ChangeSubtitleLanguage1, "Change Subtitle Language", {}},
      {window->NN1, "Origin Size", {}},
      {window->NN2, "Double Size", {}},
      {window->NN3, "Full Screen", QKeySequence("F4")},
      {window->AlwaysonTop1, "Always on Top", {}},
      {window->HalbrookHomepage1, "&Halbrook Homepage", {}},
      {window->About2, "&About ...", {}},
  };
  for (const Item& i : items) {
    EXPECT_EQ(i.action->text(), i.caption);
    EXPECT_EQ(i.action->shortcut(), i.shortcut) << i.caption;
  }
  QStringList bar;
  for (QAction* a : window->MainMenu1->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&Movie", "&Subtitle", "&View", "&About"}));
  QStringList movie;
  for (QAction* a : window->Movie1->actions()) movie << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(movie, QStringList({"&Play File ...", "Continued Play File ...", "Play", "Pause", "Stop", "-", "&Exit"}));
  QStringList subtitle;
  for (QAction* a : window->Subtitle1->actions()) subtitle << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(subtitle, QStringList({"&Load Subtitle ...", "-", "Set Subtitle Font ...", "-", "Subtitle FrameRate", "-",
                                   "Synchronize Subtitle", "-", "Change Subtitle Language"}));
  int tag = 0;
  for (QAction* rate : {window->SameAsMovie1, window->n001, window->n002, window->n003, window->n004, window->n005}) {
    EXPECT_EQ(rate->property("Tag").toInt(), tag++);
  }
  EXPECT_EQ(window->windowTitle(), "Quorvex");
  // The keyboard hook library finds the window by class name and title.
  EXPECT_STREQ(window->metaObject()->className(), "TfmMain");
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window->lbSubtitle->caption(), "Subtitle will display here !!!");
  EXPECT_EQ(window->tbMain->maximum(), 1000);
  EXPECT_EQ(window->tbMain->pageStep(), 2);
  EXPECT_EQ(window->tbMain->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(window->tmMovie->isActive());
  EXPECT_EQ(window->tmMovie->interval(), 100);
}

TEST_F(MainWindowTest, ToolbarButtonsAndStatusPanelsAreAsDesigned) {
  CreateWindows();
  const QList<QAction*> buttons = {window->tbtnOpenFile, window->tbtnPlay, window->tbtnPause,
                                   window->tbtnStop,     window->tbtnLoadSub, window->tbtnSubFont,
                                   window->tbtnNN1,      window->tbtnNN2,     window->tbtnNN3};
  int picture = 0;
  for (QAction* b : buttons) {
    EXPECT_EQ(b->property("ImageIndex").toInt(), picture++);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(window->tlbMain->widgetForAction(b)->size(), QSize(27, 26));
  }
  const int widths[5] = {100, 100, 100, 50, 50};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window->sbPanels[i]->width(), widths[i]);
  EXPECT_EQ(window->tlbMain->parentWidget()->height(), 29);
  EXPECT_EQ(window->tbMain->height(), 17);
  EXPECT_EQ(window->lbSubParent->height(), 83);
  EXPECT_EQ(window->Splitter1->handleWidth(), 4);
  EXPECT_EQ(window->sbMain->height(), 19);
  EXPECT_EQ(window->ClientSize().width(), 550);
  EXPECT_FALSE(window->Splitter1->opaqueResize());
}

TEST_F(MainWindowTest, ToolbarButtonsRunTheirMenuItemsHandlers) {
  CreateWindows();
  // "Same As Movie" is checked after start; the toolbar's Full Screen does
  // what the menu's does.
  EXPECT_TRUE(window->SameAsMovie1->isChecked());
  StartMovie(640, 480);
  window->tbtnNN3->trigger();
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 1);
  EXPECT_TRUE(window->FullScreen);
  window->WMLeaveFullScreen();
  window->tbtnStop->trigger();
  EXPECT_FALSE(window->tmMovie->isActive());
  EXPECT_EQ(doubles::CallCount("StopMovie"), 1);
}

TEST_F(MainWindowTest, ShortcutsRunOnlyWhileTheirItemIsEnabled) {
  CreateWindows();
  window->activateWindow();
  // No movie: the idle handler disables Full Screen, so F4 does nothing.
  ASSERT_TRUE(WaitFor([this] { return window->isActiveWindow() && !window->NN3->isEnabled(); }));
  QTest::keyClick(window, Qt::Key_F4);
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 0);
  StartMovie(320, 240);
  ASSERT_TRUE(WaitFor([this] { return window->NN3->isEnabled(); }));
  QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 1);
  // Ctrl+L opens the subtitle dialog; it is answered with Cancel.
  bool seen = false;
  WhenShown<QFileDialog>([&seen](QFileDialog* d) {
    seen = d->windowTitle() == "Load Subtitle" && d->nameFilters() == QStringList({"Subtitle Files(*.*)"});
    d->reject();
  });
  QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(seen);
}

TEST_F(MainWindowTest, SubtitleLabelDrawsAmpersandsAsMnemonics) {
  // A single '&' underlines the next letter and is not drawn; "&&" is one '&'.
  CreateWindows();
  SubtitleLabel label;
  label.resize(300, 40);
  label.setFont(window->lbSubtitle->font());
  auto render = [&label](const QString& text) {
    label.setCaption(text);
    return label.grab().toImage();
  };
  EXPECT_NE(render("&Hi"), render("Hi")) << "the underline must show";
  EXPECT_NE(render("&Hi"), render("&&Hi"));
  // "&&" draws exactly what a lone '&' in a plain text would.
  QImage plain(300, 40, QImage::Format_RGB32);
  plain.fill(Qt::black);
  QPainter p(&plain);
  p.setFont(label.font());
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 300, 40), Qt::AlignHCenter | Qt::AlignTop, "&Hi");
  p.end();
  EXPECT_EQ(render("&&Hi").convertToFormat(QImage::Format_RGB32), plain);
  // A line break starts a new line.
  const QImage two = render("A\r\nB");
  EXPECT_NE(two, render("A B"));
}

// ---------------------------------------------------------------- settings

TEST_F(MainWindowTest, FirstStartIsOnTopAndCloseWritesBothKeys) {
  CreateWindows();
  EXPECT_TRUE(window->OnTop);
  EXPECT_TRUE(window->AlwaysonTop1->isChecked());
  EXPECT_TRUE(IsKeptAbove(window));
  window->close();
  const std::string ini = ReadFile(SettingsPath());
  EXPECT_EQ(FindProfileValue(ini, "Setting", "OnTop"), "1");
  EXPECT_EQ(FindProfileValue(ini, "LastProcessHandle", "Handle"), std::to_string(getpid()));
  EXPECT_LT(ini.find("[Setting]"), ini.find("[LastProcessHandle]")) << ini;
}

TEST_F(MainWindowTest, OnTopValueIsReadAsAnInteger) {
  struct Case {
    const char* value;
    bool onTop;
  } cases[] = {{"0", false}, {"1", true}, {"7", true}, {"yes", true}, {"", true}, {"0x0", false}};
  for (const Case& c : cases) {
    WriteFile(SettingsPath(), std::string("[Setting]\nOnTop=") + c.value + "\n");
    CreateWindows();
    EXPECT_EQ(window->OnTop, c.onTop) << c.value;
    EXPECT_EQ(window->AlwaysonTop1->isChecked(), c.onTop) << c.value;
    EXPECT_EQ(IsKeptAbove(window), c.onTop) << c.value;
    CloseWindows();
  }
}

TEST_F(MainWindowTest, AlwaysOnTopTogglesAndOnlyTheStateAtCloseIsSaved) {
  WriteFile(SettingsPath(), "; kept\n[Other]\nx=1\n[Setting]\nOnTop=0\n");
  CreateWindows();
  EXPECT_FALSE(IsKeptAbove(window));
  window->AlwaysonTop1->trigger();
  EXPECT_TRUE(window->OnTop);
  EXPECT_TRUE(window->AlwaysonTop1->isChecked());
  EXPECT_TRUE(WaitFor([this] { return IsKeptAbove(window); }));
  EXPECT_NE(ReadFile(SettingsPath()).find("OnTop=0"), std::string::npos) << "not written before close";
  window->AlwaysonTop1->trigger();
  EXPECT_FALSE(window->OnTop);
  EXPECT_FALSE(window->AlwaysonTop1->isChecked());
  EXPECT_TRUE(WaitFor([this] { return !IsKeptAbove(window); }));
  window->Exit1->trigger();  // "&Exit" closes as the close button does
  EXPECT_FALSE(window->isVisible());
  const std::string ini = ReadFile(SettingsPath());
  EXPECT_EQ(ini.rfind("; kept\n[Other]\nx=1\n[Setting]\nOnTop=0\n", 0), 0u) << ini;
  EXPECT_NE(ini.find("Handle=" + std::to_string(getpid())), std::string::npos) << ini;
}

TEST_F(MainWindowTest, UnwritableSettingsShowTheErrorBoxAndTheWindowStillCloses) {
  CreateWindows();
  std::filesystem::create_directory(SettingsPath());  // a folder where the file should be
  auto seen = AnswerNextMessageBox();
  window->close();
  EXPECT_TRUE(seen->shown);
  EXPECT_EQ(seen->text.toStdString(), "Unable to write to " + SettingsPath() + ".");
  EXPECT_EQ(seen->caption, "Quorvex");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(doubles::CallCount("FreeHook"), 1);
}

// A second instance's main window on screen, run by the child process below.
TEST(StaleInstanceHelper, ShowMainWindowAndWait) {
  if (!qEnvironmentVariableIsSet("QV_STALE_INSTANCE_HELPER")) GTEST_SKIP() << "runs only as a child process";
  QWidget w;
  w.setWindowTitle("Quorvex");
  SetWindowClass(&w, kMainWindowClass);
  w.show();
  // Runs until the test that started this process ends it.
  QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

class StaleInstanceTest : public MainWindowTest {
 protected:
  // Starts this test program as a child that shows a "TfmMain" "Quorvex" window.
  void StartOtherInstance() {
    child_.setProgram(QCoreApplication::applicationFilePath());
    child_.setArguments({"--gtest_filter=StaleInstanceHelper.*"});
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_STALE_INSTANCE_HELPER", "1");
    child_.setProcessEnvironment(env);
    child_.start();
    ASSERT_TRUE(child_.waitForStarted());
    WaitFor([] { return FindOtherInstanceWindow(kMainWindowClass, kMainWindowTitle) != 0; });
    const uint32_t other = FindOtherInstanceWindow(kMainWindowClass, kMainWindowTitle);
    ASSERT_NE(other, 0u);
    ASSERT_EQ(WindowProcessId(other), static_cast<pid_t>(child_.processId()));
    ASSERT_TRUE(ProcessRunsOurExecutable(static_cast<pid_t>(child_.processId())));
  }
  bool OtherInstanceEnded() {
    if (child_.state() != QProcess::NotRunning) child_.waitForFinished(1000);
    return child_.state() == QProcess::NotRunning;
  }
  void TearDown() override {
    if (child_.state() != QProcess::NotRunning) {
      child_.kill();
      child_.waitForFinished();
    }
    MainWindowTest::TearDown();
  }
  QProcess child_;
};

TEST_F(StaleInstanceTest, EndedWhenTheStoredIdOwnsTheWindow) {
  StartOtherInstance();
  WriteFile(SettingsPath(), "[LastProcessHandle]\nHandle=" + std::to_string(child_.processId()) + "\n");
  CreateWindows();
  EXPECT_TRUE(OtherInstanceEnded());
}

TEST_F(StaleInstanceTest, LeftAloneWhenTheStoredIdIsMissingOrAnother) {
  StartOtherInstance();
  for (const std::string& stored :
       std::vector<std::string>{"-1", "x", std::to_string(child_.processId() + 1), std::to_string(getpid())}) {
    WriteFile(SettingsPath(), "[LastProcessHandle]\nHandle=" + stored + "\n");
    CreateWindows();
    EXPECT_EQ(child_.state(), QProcess::Running) << stored;
    CloseWindows();
  }
  EXPECT_FALSE(OtherInstanceEnded());
}

// ---------------------------------------------------------------- error and message boxes

TEST_F(MainWindowTest, RuntimeErrorsOfCommandsShowTheStandardErrorBox) {
  CreateWindows();
  window->SubtitleFile = Path("missing.srt");
  auto seen = AnswerNextMessageBox();
  window->ChangeSubtitleLanguage1->setEnabled(true);  // the idle handler enables it for bitmap sets only
  window->ChangeSubtitleLanguage1->trigger();
  EXPECT_TRUE(seen->shown);
  EXPECT_EQ(seen->text.toStdString(), "Cannot open file " + Path("missing.srt") + ".");
  EXPECT_EQ(seen->caption, "Quorvex");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, ChosenSubtitlePathIsLoadedAsChosen) {
  CreateWindows();
  std::filesystem::create_directories(Path("My Subs"));
  const std::string chosen = Path("My Subs/Film.SRT");
  WriteFile(chosen, "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
  WhenShown<QFileDialog>([&chosen](QFileDialog* d) {
    d->selectFile(QString::fromStdString(chosen));
    static_cast<QDialog*>(d)->accept();
  });
  auto seen = AnswerNextMessageBox();
  window->LoadSubtitle1->trigger();
  EXPECT_FALSE(seen->shown) << seen->text.toStdString();
  delete PendingPolls().back().data();  // no box came to be answered
  EXPECT_EQ(window->SubtitleFile, chosen);
  EXPECT_EQ(window->Cues.size(), 1u);
}

TEST_F(MainWindowTest, UnknownFormatBoxHasNoOwnerAndLeavesTheWindowUsable) {
  CreateWindows();
  StartMovie(320, 240);
  const std::string odd = Path("odd.txt");
  WriteFile(odd, "hello\r\n");
  auto seen = std::make_shared<SeenBox>();
  int ticksWhileShown = 0;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    seen->shown = true;
    seen->text = box->text();
    seen->caption = box->windowTitle();
    seen->icon = box->icon();
    seen->parent = box->parentWidget();
    seen->activeModal = QApplication::activeModalWidget();
    const int before = doubles::CallCount("GetPos");
    // The timer keeps ticking while the box is up.
    WaitFor([&] { return doubles::CallCount("GetPos") - before >= 2; });
    ticksWhileShown = doubles::CallCount("GetPos") - before;
    EXPECT_TRUE(window->isEnabled());
    box->button(QMessageBox::Ok)->click();
  });
  window->LoadSubtitle(odd);
  EXPECT_TRUE(seen->shown);
  EXPECT_TRUE(seen->text.startsWith("Unknown subtitle file format, Please contact to "));
  EXPECT_EQ(seen->caption, "Error");
  EXPECT_EQ(seen->icon, QMessageBox::Information);
  EXPECT_EQ(seen->parent, nullptr);
  EXPECT_EQ(seen->activeModal, nullptr);
  EXPECT_GE(ticksWhileShown, 2);
}

TEST_F(MainWindowTest, OwnedMessageBoxIsModalToTheMainWindow) {
  CreateWindows();
  auto seen = AnswerNextMessageBox();
  window->ShowMessage({"Can not get the frame rate of the movie", "error", MessageIcon::Error, true});
  EXPECT_EQ(seen->text, "Can not get the frame rate of the movie");
  EXPECT_EQ(seen->caption, "error");
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_EQ(seen->parent, window);
  EXPECT_NE(seen->modality, Qt::NonModal);
  EXPECT_NE(seen->activeModal, nullptr);
}

TEST_F(MainWindowTest, ClosingTheWindowWhileAFreeBoxWaitsDoesNotCrash) {
  CreateWindows();
  WhenShown<QMessageBox>([this](QMessageBox*) { window->close(); });
  // The box's loop ends with the program's quit or the box; here the box is
  // closed right after the window.
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  window->ShowMessage({"text", "Error", MessageIcon::Information, false});
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Cues.empty());
}

// ---------------------------------------------------------------- message hook

TEST_F(MainWindowTest, TrackBarPressAndReleaseSeekOnce) {
  CreateWindows();
  StartMovie(320, 240, 1000);
  QSlider* bar = window->tbMain;
  const QPoint at(bar->width() * 3 / 4, bar->height() / 2);
  QTest::mousePress(bar, Qt::LeftButton, {}, at);
  EXPECT_TRUE(window->Seeking);
  const int pressed = bar->value();
  EXPECT_NE(pressed, 0);
  // Ticks (the movie stands at frame 0) do not pull the thumb back while held.
  const int ticks = doubles::CallCount("GetPos");
  ASSERT_TRUE(WaitFor([&] { return doubles::CallCount("GetPos") >= ticks + 2; }));
  EXPECT_EQ(bar->value(), pressed);
  QTest::mouseMove(bar, QPoint(bar->width() / 2, at.y()));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, at.y()));
  EXPECT_FALSE(window->Seeking);
  ASSERT_EQ(doubles::CallCount("SetPos"), 1);
  EXPECT_EQ(doubles::Calls().back().function, "SetPos");
  EXPECT_EQ(doubles::Script().position, bar->value());
  // A right click and a release elsewhere do not seek.
  QTest::mouseClick(bar, Qt::RightButton, {}, at);
  QTest::mouseClick(window->lbSubtitle, Qt::LeftButton);
  EXPECT_EQ(doubles::CallCount("SetPos"), 1);
}

TEST_F(MainWindowTest, ReleaseWithoutPressStillSeeks) {
  CreateWindows();
  window->tbMain->setValue(37);
  window->Seeking = true;
  QTest::mouseRelease(window->tbMain, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_FALSE(window->Seeking);
  EXPECT_EQ(doubles::CallCount("SetPos"), 1);
}

TEST_F(MainWindowTest, GraphNotifyRunsForEachNotificationAtTheMoviePanel) {
  CreateWindows();
  PostWindowMessage(window->plMovie, WM_GRAPHNOTIFY);
  PostWindowMessage(window->plMovie, WM_GRAPHNOTIFY);
  PostWindowMessage(window, WM_GRAPHNOTIFY);              // another window
  PostWindowMessage(window->plMovie, WM_GRAPHNOTIFY + 1);  // another number
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("GraphNotify"), 2);
}

// ---------------------------------------------------------------- notifications

TEST_F(MainWindowTest, EscapeLeavesFullScreenOnlyWhenFullScreen) {
  CreateWindows();
  StartMovie(640, 272);
  PostWindowMessage(window, WM_KEYNOTIFY, 27);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 0);
  window->NN3->trigger();
  EXPECT_FALSE(window->isVisible());
  PostWindowMessage(window, WM_KEYNOTIFY, 32);
  PostWindowMessage(window, WM_KEYNOTIFY, 32);
  PostWindowMessage(window, WM_KEYNOTIFY, 65);
  PostWindowMessage(window, WM_KEYNOTIFY, 27);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 2);
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 2);
  EXPECT_EQ(doubles::Script().fullScreen, 0);
  EXPECT_FALSE(window->FullScreen);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(WaitFor([] { return fmSub->pos() == QPoint(ScreenSize().width(), ScreenSize().height()); }));
  // Space when not full screen does nothing.
  PostWindowMessage(window, WM_KEYNOTIFY, 32);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 2);
}

TEST_F(MainWindowTest, StopPlaybackKeepsTheFullScreenFlag) {
  CreateWindows();
  StartMovie(640, 272);
  window->NN3->trigger();
  PostWindowMessage(window, WM_STOPPLAYBACK);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->tmMovie->isActive());
  EXPECT_EQ(doubles::CallCount("StopMovie"), 1);
  EXPECT_TRUE(window->FullScreen);
  // A later Escape still leaves full screen in the library.
  PostWindowMessage(window, WM_KEYNOTIFY, 27);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 2);
  EXPECT_FALSE(window->FullScreen);
}

TEST_F(MainWindowTest, LeaveFullScreenNotificationShowsTheWindowAndParksTheOverlay) {
  CreateWindows();
  window->FullScreen = true;
  window->hide();
  fmSub->move(0, 500);
  PostWindowMessage(window, WM_LEAVEFULLSCREEN);
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(window->FullScreen);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(WaitFor([] { return fmSub->pos() == QPoint(ScreenSize().width(), ScreenSize().height()); }));
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 0);
}

// ---------------------------------------------------------------- full screen

TEST_F(MainWindowTest, FullScreenPlacesTheOverlayUnderThePicture) {
  CreateWindows();
  const QSize screen = ScreenSize();
  const int overlayHeight = fmSub->height();
  struct Case {
    int32_t w, h;
  } cases[] = {{640, 272}, {640, 480}, {1280, 544}};
  for (const Case& c : cases) {
    StartMovie(c.w, c.h);
    window->NN3->trigger();
    int top = (screen.height() + screen.width() * c.h / c.w) / 2;
    if (top >= screen.height() - 80) top = screen.height() - 80;
    EXPECT_FALSE(window->isVisible());
    const QRect under(0, top, screen.width(), overlayHeight);
    EXPECT_TRUE(WaitFor([&] { return fmSub->geometry() == under; })) << c.w << "x" << c.h;
    EXPECT_TRUE(fmSub->isVisible());
    PostWindowMessage(window, WM_KEYNOTIFY, 27);
    QCoreApplication::sendPostedEvents();
    const QRect parked(screen.width(), screen.height(), screen.width(), overlayHeight);
    EXPECT_TRUE(WaitFor([&] { return fmSub->geometry() == parked; })) << c.w << "x" << c.h;
  }
}

TEST_F(MainWindowTest, StartUpParksTheOverlayWhenTheMainWindowShows) {
  // FormCreate runs before the overlay exists; the overlay starts at its
  // designed place and the first showing of the main window parks it.
  int made = 0;
  windows_.emplace([&made](QWidget* w) {
    switch (made++) {
      case 0:
        EXPECT_EQ(w, fmMain);
        EXPECT_EQ(fmSub, nullptr);
        break;
      case 1:
        EXPECT_EQ(w, fmSub);
        EXPECT_TRUE(fmSub->isVisible());
        EXPECT_EQ(fmSub->geometry(), QRect(263, 261, 1016, 173));
        EXPECT_EQ(fmSub->lbSub->caption(), "lbSub");
        break;
      default:
        EXPECT_EQ(w, fmSynchronize);
        EXPECT_FALSE(fmSynchronize->isVisible());
    }
  });
  EXPECT_EQ(made, 3);
  window = windows_->Main();
  window->show();
  EXPECT_TRUE(WaitFor([] { return fmSub->pos() == QPoint(ScreenSize().width(), ScreenSize().height()); }));
  EXPECT_EQ(doubles::CallCount("SetHook"), 1);
  EXPECT_EQ(window->FrameDX, 0);
  EXPECT_EQ(window->FrameDY, window->MainMenu1->height());
}

// ---------------------------------------------------------------- geometry

TEST_F(MainWindowTest, OriginAndDoubleSizeFitTheMovie) {
  CreateWindows();
  auto fits = [this](QSize client, QSize panel) {
    return WaitFor([&] { return window->ClientSize() == client && window->plMovie->size() == panel; });
  };
  StartMovie(640, 480);
  EXPECT_TRUE(fits({640, 603}, {640, 451}));
  StartMovie(320, 240);
  window->NN2->trigger();
  EXPECT_TRUE(fits({640, 480 + 123}, {640, 451}));
  window->NN1->trigger();
  EXPECT_TRUE(fits({320, 240 + 123}, {320, 211}));
}

TEST_F(MainWindowTest, AMovieLargerThanTheScreenKeepsTheWholeWindowOnIt) {
  CreateWindows();
  window->move(200, 150);
  const QRect area = window->screen()->availableGeometry();
  struct Movie {
    int32_t width, height;
  };
  for (const Movie movie : {Movie{16000, 9000}, Movie{3840, 2160}}) {
    SCOPED_TRACE(movie.width);
    // The whole window, its decorations included, lies on the screen and is as
    // wide as the screen allows (both pictures are wider than tall enough to
    // fill the height first); the picture keeps the movie's proportion.
    const auto fitted = [&] {
      const QRect frame = window->frameGeometry();
      const int picture = window->ClientSize().height() - window->ExtraHeight();
      const int64_t skew = static_cast<int64_t>(window->ClientSize().width()) * movie.height -
                           static_cast<int64_t>(picture) * movie.width;
      return area.contains(frame) && frame.width() == area.width() && picture > 0 &&
             std::abs(skew) <= (movie.width + movie.height) / 2;
    };
    StartMovie(movie.width, movie.height);
    EXPECT_TRUE(window_support::WaitFor(fitted)) << "after the start: " << window->frameGeometry().x() << ","
                                                 << window->frameGeometry().y() << " "
                                                 << window->frameGeometry().width() << "x"
                                                 << window->frameGeometry().height();
    window->move(300, 200);
    window->NN2->trigger();
    EXPECT_TRUE(window_support::WaitFor(fitted)) << "after Double Size";
    window->move(300, 200);
    window->NN1->trigger();
    EXPECT_TRUE(window_support::WaitFor(fitted)) << "after Origin Size";
  }
}

TEST_F(MainWindowTest, BorderDragKeepsThePictureInProportionWhileAMovieRuns) {
  CreateWindows();
  window->move(0, 0);  // room below: the window manager keeps windows on the screen
  StartMovie(512, 384);
  const int frameDY = window->FrameDY;
  auto becomes = [this](QSize size) { return WaitFor([&] { return window->size() == size && Settled(); }); };
  // A resize that did not come from the window itself counts as a drag.
  window->resize(514, 700);
  EXPECT_TRUE(becomes({514, 386 + 123 + frameDY})) << window->height();
  window->resize(518, 100);
  EXPECT_TRUE(becomes({518, 388 + 123 + frameDY})) << window->height();
  // Stopped: the border moves freely.
  window->Stop1->trigger();
  window->resize(600, 500);
  EXPECT_TRUE(becomes({600, 500})) << window->height();
}

TEST_F(MainWindowTest, SplitterMoveTradesHeightAndTheWidthFollows) {
  CreateWindows();
  StartMovie(640, 480);
  const int height = window->height();
  auto* splitter = static_cast<StripSplitter*>(window->Splitter1);
  // Drag the strip's top edge 20 pixels down.
  const int handleTop = splitter->height() - 83 - 4;
  splitter->FinishDrag(handleTop + 20);
  // 640 * 500 / 480 = 666.7
  EXPECT_TRUE(WaitFor([&] { return window->ClientSize().width() == 667 && Settled(); }));
  EXPECT_EQ(window->lbSubParent->height(), 63);
  EXPECT_EQ(window->height(), height);
  // Dragged down to 30 pixels or less, the strip closes.
  splitter->FinishDrag(splitter->height() - 4 - 25);
  EXPECT_TRUE(WaitFor([&] { return window->lbSubParent->height() == 0; }));
}

TEST_F(MainWindowTest, StripResizeRenewsTheImageAndPanelResizeTellsTheLibrary) {
  CreateWindows();
  QPointer<ImageSurface> before = window->imSubtitle;
  window->LastBitmapIndex = 5;
  static_cast<StripSplitter*>(window->Splitter1)->SetStripHeight(60);
  EXPECT_TRUE(WaitFor([&] { return window->lbSubParent->height() == 60; }));
  EXPECT_TRUE(before.isNull()) << "the old image is destroyed";
  EXPECT_EQ(window->lbSubParent->height(), 60);
  EXPECT_EQ(window->imSubtitle->size(), window->lbSubParent->size());
  EXPECT_EQ(window->LastBitmapIndex, -1);
  EXPECT_EQ(doubles::CallCount("SizeChange"), 0) << "no movie started";
  StartMovie(320, 240);
  EXPECT_TRUE(WaitFor([] { return doubles::CallCount("SizeChange") >= 1; }));
}

// ---------------------------------------------------------------- font and About

TEST_F(MainWindowTest, ConfirmedFontGoesToBothLabelsCancelledChangesNothing) {
  CreateWindows();
  QFont chosen("DejaVu Serif");
  chosen.setPixelSize(30);
  chosen.setUnderline(true);
  chosen.setStrikeOut(true);
  QFont offered;
  WhenShown<SubtitleFontDialog>([&](SubtitleFontDialog* d) {
    offered = d->currentFont();
    d->setCurrentFont(chosen);
    d->setCurrentColor(Qt::yellow);
    d->accept();
  });
  window->SetSubtitleFont1->trigger();
  EXPECT_EQ(offered.family(), QFontInfo(DesignedSubtitleFont()).family());
  EXPECT_EQ(window->lbSubtitle->font().family(), chosen.family());
  EXPECT_TRUE(window->lbSubtitle->font().underline());
  EXPECT_TRUE(window->lbSubtitle->font().strikeOut());
  EXPECT_EQ(window->lbSubtitle->textColor(), QColor(Qt::yellow));
  EXPECT_EQ(fmSub->lbSub->font(), window->lbSubtitle->font());
  EXPECT_EQ(fmSub->lbSub->textColor(), QColor(Qt::yellow));
  // Cancelled: a choice made in the dialog is not kept.
  const QFont kept = window->lbSubtitle->font();
  WhenShown<SubtitleFontDialog>([&](SubtitleFontDialog* d) {
    offered = d->currentFont();
    d->setCurrentFont(QFont("DejaVu Sans Mono"));
    d->setCurrentColor(Qt::red);
    d->reject();
  });
  window->tbtnSubFont->trigger();
  EXPECT_EQ(offered, kept);
  EXPECT_EQ(window->lbSubtitle->font(), kept);
  EXPECT_EQ(window->lbSubtitle->textColor(), QColor(Qt::yellow));
}

TEST_F(MainWindowTest, AboutBoxOpensAgainAndAgain) {
  CreateWindows();
  for (int i = 0; i < 2; ++i) {
    QString title, text;
    bool onTop = false;
    WhenShown<TfmAbout>([&](TfmAbout* box) {
      title = box->windowTitle();
      text = box->Label1->text();
      onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
      EXPECT_EQ(box->parentWidget(), nullptr);
      EXPECT_EQ(box->size(), QSize(339, 100));
      box->BitBtn1->click();
    });
    window->About2->trigger();
    EXPECT_EQ(title, "About");
    EXPECT_EQ(text, "Quorvex 4.44 (build 20020715)");
    EXPECT_TRUE(onTop);
  }
  int left = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) left += dynamic_cast<TfmAbout*>(w) != nullptr;
  EXPECT_EQ(left, 0) << "each box is destroyed when it closes";
}

// ---------------------------------------------------------------- drop target

TEST_F(MainWindowTest, DroppedFilesStartTheFirstAsACopyOnly) {
  CreateWindows();
  const std::string movie = Path("dropped.avi");
  WriteFile(movie, "movie");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(movie)), QUrl::fromLocalFile("/tmp/second.avi")});
  // A drag that offers no copy is refused.
  QDragEnterEvent moveOnly(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &moveOnly);
  EXPECT_FALSE(moveOnly.isAccepted());
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  ASSERT_EQ(doubles::CallCount("PlayFile"), 1);
  for (const doubles::Call& c : doubles::Calls()) {
    if (c.function == "PlayFile") {
      EXPECT_EQ(c.path, movie);
    }
  }
  // After FormDestroy the window takes no drops.
  window->FormDestroy();
  EXPECT_FALSE(window->acceptDrops());
}

}  // namespace
