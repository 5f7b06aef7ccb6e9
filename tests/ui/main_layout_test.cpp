// The real main window under the display with the scripted library doubles:
// the layout of the main window: menus with their captions, shortcuts and tags,
// the toolbar and the status panels, the subtitle strip's label (ui/main_layout.cpp,
// ui/main_menu.cpp).
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "subtitle_label.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

TEST_F(MainWindowTest, MenusHaveTheirCaptionsShortcutsAndTags) {
  CreateWindows(false);
  // A caption includes its '&' mnemonic marker, and an empty sequence means the item has no
  // shortcut.
  struct Item {
    QAction* action;
    const char* caption;
    QKeySequence shortcut;
  } items[] = {
      {window->PlayFile1, "&Play File ...", QKeySequence("Ctrl+O")},
      {window->ContinuedPlayFile1, "Continued Play File ...", {}},
      {window->Play1, "Play", QKeySequence("Space")},
      {window->Pause1, "Pause", QKeySequence("Ctrl+P")},
      {window->Stop1, "Stop", QKeySequence("Ctrl+S")},
      {window->Exit1, "&Exit", QKeySequence("Q")},
      {window->LoadSubtitle1, "&Load Subtitle ...", QKeySequence("Ctrl+L")},
      {window->SetSubtitleFont1, "Set Subtitle Font ...", {}},
      {window->SameAsMovie1, "Same As Movie", {}},
      {window->n001, "23.976", {}},
      {window->n005, "30.000", {}},
      {window->AdjustSubtitle1, "Synchronize Subtitle", {}},
      {window->AutomaticSync1, "Synchronize Automatically", {}},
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
    // shortcut() is the first of an action's shortcuts, so only the designed key is compared here.
    EXPECT_EQ(i.action->shortcut(), i.shortcut) << i.caption;
  }
  QStringList bar;
  for (QAction* a : window->MainMenu1->actions()) bar << a->text();
  EXPECT_EQ(bar, QStringList({"&Movie", "&Subtitle", "&View", "&About"}));
  QStringList movie;
  // Separators are recorded as "-", so the grouping is checked along with the order.
  for (QAction* a : window->Movie1->actions()) movie << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(movie, QStringList({"&Play File ...", "Continued Play File ...", "Play", "Pause", "Stop", "Back 5 s",
                                "Forward 5 s", "-", "&Exit"}));
  // The player's keys beside the designed ones, the first of each shown.
  EXPECT_EQ(window->Pause1->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+P"), QKeySequence("Space")}));
  // Each action keeps its designed key first and adds the player's key after it, as Pause1 does
  // above.
  EXPECT_EQ(window->NN3->shortcuts(), QList<QKeySequence>({QKeySequence("F4"), QKeySequence("F")}));
  // Indexes 5 and 6 are "Back 5 s" and "Forward 5 s" in the list checked just above.
  EXPECT_EQ(window->Movie1->actions()[5]->shortcut(), QKeySequence("Left"));
  EXPECT_EQ(window->Movie1->actions()[6]->shortcut(), QKeySequence("Right"));
  QStringList subtitle;
  for (QAction* a : window->Subtitle1->actions()) subtitle << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(subtitle, QStringList({"&Load Subtitle ...", "-", "Set Subtitle Font ...", "-", "Subtitle FrameRate", "-",
                                   "Synchronize Subtitle", "Synchronize Automatically",
                                   "Save Synchronized Subtitle As...", "-", "Change Subtitle Language"}));
  // The rate items carry consecutive Tag values in menu order, from 0 for "Same As Movie" to 6 for
  // the custom rate.
  int tag = 0;
  for (QAction* rate : {window->SameAsMovie1, window->n001, window->n002, window->n003, window->n004, window->n005,
                        window->CustomRate1}) {
    EXPECT_EQ(rate->property("Tag").toInt(), tag++);
  }
  EXPECT_FALSE(window->CustomRate1->isVisible()) << "until two marks solve a rate";
  EXPECT_EQ(window->windowTitle(), "Quorvex");
  // The keyboard hook library finds the window by class name and title.
  EXPECT_STREQ(window->metaObject()->className(), "TfmMain");
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window->lbSubtitle()->caption(), "Subtitle will display here !!!");
  // The position slider's maximum is 1000 and its page step is 2; NoFocus keeps it from ever
  // taking keyboard focus.
  EXPECT_EQ(window->tbMain->maximum(), 1000);
  EXPECT_EQ(window->tbMain->pageStep(), 2);
  EXPECT_EQ(window->tbMain->focusPolicy(), Qt::NoFocus);
  // The movie timer is not running right after creation, and it ticks every 100 ms.
  EXPECT_FALSE(window->tmMovie->isActive());
  EXPECT_EQ(window->tmMovie->interval(), 100);
}

TEST_F(MainWindowTest, ToolbarButtonsAndStatusPanelsAreAsDesigned) {
  CreateWindows();
  const QList<QAction*> buttons = {window->tbtnOpenFile, window->tbtnPlay, window->tbtnPause,
                                   window->tbtnStop,     window->tbtnLoadSub, window->tbtnSubFont,
                                   window->tbtnNN1,      window->tbtnNN2,     window->tbtnNN3};
  int picture = 0;
  // Each button's ImageIndex equals its place in this list, from 0 to 8; each has an icon and
  // measures 27x26.
  for (QAction* b : buttons) {
    EXPECT_EQ(b->property("ImageIndex").toInt(), picture++);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(window->tlbMain->widgetForAction(b)->size(), QSize(27, 26));
  }
  // The designed widths of the five status bar panels, in order.
  const int widths[5] = {100, 100, 100, 50, 50};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window->sbPanels[i]->width(), widths[i]);
  EXPECT_EQ(window->tlbMain->parentWidget()->height(), 29);
  EXPECT_EQ(window->tbMain->height(), 17);
  EXPECT_EQ(window->lbSubParent->height(), 83);
  EXPECT_EQ(window->Splitter1->handleWidth(), 4);
  EXPECT_EQ(window->sbMain->height(), 19);
  // The designed client width of the window.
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
  // CallCount counts the calls recorded by the scripted library doubles, so one call means the
  // button ran Full Screen once.
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 1);
  EXPECT_TRUE(window->FullScreen());
  // Leaves full screen directly, so Stop is triggered from the normal window.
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
  // With Full Screen disabled, F4 reaches no handler at all.
  EXPECT_EQ(doubles::CallCount("SetFullScreen"), 0);
  StartMovie(320, 240);
  ASSERT_TRUE(WaitFor([this] { return window->NN3->isEnabled(); }));
  // Ctrl+P is Pause's designed shortcut.
  QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(doubles::CallCount("PauseMovie"), 1);
  // Ctrl+L opens the subtitle dialog; it is answered with Cancel.
  bool seen = false;
  // The handler checks the dialog's title and filter and then cancels it, so no file is loaded.
  WhenShown<QFileDialog>([&seen](QFileDialog* d) {
    seen = d->windowTitle() == "Load Subtitle" && d->nameFilters() == QStringList({"Subtitle Files(*.*)"});
    d->reject();
  });
  QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(seen);
}

TEST_F(MainWindowTest, SubtitleLabelDrawsAmpersandsAsTheyAre) {
  // A subtitle's '&' is a character ("Tom & Jerry"): drawn, underlining nothing.
  CreateWindows();
  SubtitleLabel label;
  label.resize(300, 40);
  label.setFont(window->lbSubtitle()->font());
  // grab() renders the label to a pixmap, which is converted to RGB32 so it compares pixel for
  // pixel with `plain`.
  auto render = [&label](const QString& text) {
    label.setCaption(text);
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // A lone '&' draws exactly what a plain text drawn by a painter does.
  QImage plain(300, 40, QImage::Format_RGB32);
  plain.fill(Qt::black);
  QPainter p(&plain);
  p.setFont(label.font());
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 300, 40), Qt::AlignHCenter | Qt::AlignTop, "Tom & Jerry");
  p.end();
  EXPECT_EQ(render("Tom & Jerry"), plain);
  // If '&' were taken as a mnemonic marker, "&Hi" would look the same as "Hi".
  EXPECT_NE(render("&Hi"), render("Hi"));
  // "&&" must stay two ampersands rather than collapsing into one.
  EXPECT_NE(render("&&Hi"), render("&Hi"));
  // A line break starts a new line.
  const QImage two = render("A\r\nB");
  EXPECT_NE(two, render("A B"));
}

}  // namespace
