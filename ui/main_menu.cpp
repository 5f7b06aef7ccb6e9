// The main menu with captions, shortcuts, tags and handlers, and the wiring
// of the toolbar, the timer, the idle handler and the controls' events.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTimer>

#include "error_box.h"
#include "main_window.h"
#include "strip_splitter.h"

namespace {
// The caption is read as UTF-8, and '&' marks the mnemonic letter. With the default empty
// shortcut, the item gets no shortcut.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
  auto* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  return a;
}

// Separators are named too, so every item of the menu can be found by object name.
void AddSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); }

// The menu's own action is named after the menu with "Action" appended, e.g. "Movie1Action".
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
  auto* m = bar->addMenu(QString::fromUtf8(caption));
  m->setObjectName(name);
  m->menuAction()->setObjectName(QString(name) + "Action");
  return m;
}

// A checkable frame-rate item whose "Tag" property holds the number passed in: 0 for Same As Movie
// through 6 for Custom.
QAction* AddRate(QMenu* menu, const char* name, const char* caption, int tag) {
  auto* a = AddItem(menu, name, caption);
  a->setCheckable(true);
  a->setProperty("Tag", tag);
  return a;
}
}  // namespace

void TfmMain::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  // The menu bar stays inside the window, so the constructor adds its sizeHint height to the
  // designed client height.
  MainMenu1->setNativeMenuBar(false);

  Movie1 = AddMenu(MainMenu1, "Movie1", "&Movie");
  PlayFile1 = AddItem(Movie1, "PlayFile1", "&Play File ...", QKeySequence(Qt::CTRL | Qt::Key_O));
  ContinuedPlayFile1 = AddItem(Movie1, "ContinuedPlayFile1", "Continued Play File ...");
  Play1 = AddItem(Movie1, "Play1", "Play");
  Pause1 = AddItem(Movie1, "Pause1", "Pause", QKeySequence(Qt::CTRL | Qt::Key_P));
  Stop1 = AddItem(Movie1, "Stop1", "Stop", QKeySequence(Qt::CTRL | Qt::Key_S));
  AddSeparator(Movie1, "N1");
  Exit1 = AddItem(Movie1, "Exit1", "&Exit");

  Subtitle1 = AddMenu(MainMenu1, "Subtitle1", "&Subtitle");
  LoadSubtitle1 = AddItem(Subtitle1, "LoadSubtitle1", "&Load Subtitle ...", QKeySequence(Qt::CTRL | Qt::Key_L));
  AddSeparator(Subtitle1, "N2");
  SetSubtitleFont1 = AddItem(Subtitle1, "SetSubtitleFont1", "Set Subtitle Font ...");
  AddSeparator(Subtitle1, "N3");
  // AddMenu only takes a menu bar, so this submenu is made directly and named in the same pattern.
  SubtitleFrameRate1 = Subtitle1->addMenu("Subtitle FrameRate");
  SubtitleFrameRate1->setObjectName("SubtitleFrameRate1");
  SubtitleFrameRate1->menuAction()->setObjectName("SubtitleFrameRate1Action");
  SameAsMovie1 = AddRate(SubtitleFrameRate1, "SameAsMovie1", "Same As Movie", 0);
  n001 = AddRate(SubtitleFrameRate1, "n001", "23.976", 1);
  n002 = AddRate(SubtitleFrameRate1, "n002", "24.000", 2);
  n003 = AddRate(SubtitleFrameRate1, "n003", "25.000", 3);
  n004 = AddRate(SubtitleFrameRate1, "n004", "29.970", 4);
  n005 = AddRate(SubtitleFrameRate1, "n005", "30.000", 5);
  // A rate two marks solved; shown, as "Custom (24.123)", once there is one.
  CustomRate1 = AddRate(SubtitleFrameRate1, "CustomRate1", "Custom", 6);
  CustomRate1->setVisible(false);
  AddSeparator(Subtitle1, "N6");
  AdjustSubtitle1 = AddItem(Subtitle1, "AdjustSubtitle1", "Synchronize Subtitle");
  AutomaticSync1 = AddItem(Subtitle1, "AutomaticSync1", "Synchronize Automatically");
  SaveSynchronized1 = AddItem(Subtitle1, "SaveSynchronized1", "Save Synchronized Subtitle As...");
  AddSeparator(Subtitle1, "N7");
  ChangeSubtitleLanguage1 = AddItem(Subtitle1, "ChangeSubtitleLanguage1", "Change Subtitle Language");

  View1 = AddMenu(MainMenu1, "View1", "&View");
  NN1 = AddItem(View1, "NN1", "Origin Size");
  NN2 = AddItem(View1, "NN2", "Double Size");
  NN3 = AddItem(View1, "NN3", "Full Screen", QKeySequence(Qt::Key_F4));
  AlwaysonTop1 = AddItem(View1, "AlwaysonTop1", "Always on Top");
  AlwaysonTop1->setCheckable(true);

  About1 = AddMenu(MainMenu1, "About1", "&About");
  HalbrookHomepage1 = AddItem(About1, "HalbrookHomepage1", "&Halbrook Homepage");
  AddSeparator(About1, "N5");
  About2 = AddItem(About1, "About2", "&About ...");
}

void TfmMain::ConnectHandlers() {
  // Every command runs through the error box: a runtime error ends only the
  // command, as the application's standard error handling does.
  auto bind = [this](QAction* action, void (TfmMain::*handler)()) {
    // Every command's triggered signal runs its member handler inside RunHandler. The pointer to
    // member is captured by value, so one lambda shape serves every command and every toolbar
    // button.
    connect(action, &QAction::triggered, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
  };
  bind(PlayFile1, &TfmMain::PlayFile1Click);
  bind(ContinuedPlayFile1, &TfmMain::ContinuedPlayFile1Click);
  bind(Play1, &TfmMain::Play1Click);
  bind(Pause1, &TfmMain::Pause1Click);
  bind(Stop1, &TfmMain::Stop1Click);
  bind(Exit1, &TfmMain::Exit1Click);
  bind(LoadSubtitle1, &TfmMain::LoadSubtitle1Click);
  bind(SetSubtitleFont1, &TfmMain::SetSubtitleFont1Click);
  // All seven rate items, Custom included, go to the single handler n005Click, which receives the
  // triggering action and tells the rates apart by it.
  for (QAction* rate : {SameAsMovie1, n001, n002, n003, n004, n005, CustomRate1}) {
    connect(rate, &QAction::triggered, this, [this, rate] { RunHandler([this, rate] { n005Click(rate); }); });
  }
  bind(AdjustSubtitle1, &TfmMain::AdjustSubtitle1Click);
  bind(AutomaticSync1, &TfmMain::AutomaticSync1Click);
  bind(SaveSynchronized1, &TfmMain::SaveSynchronized1Click);
  bind(ChangeSubtitleLanguage1, &TfmMain::ChangeSubtitleLanguage1Click);
  bind(NN1, &TfmMain::NN1Click);
  bind(NN2, &TfmMain::NN2Click);
  bind(NN3, &TfmMain::NN3Click);
  bind(AlwaysonTop1, &TfmMain::AlwaysonTop1Click);
  bind(HalbrookHomepage1, &TfmMain::HalbrookHomepage1Click);
  bind(About2, &TfmMain::About2Click);

  // Toolbar buttons share their menu item's handler.
  bind(tbtnOpenFile, &TfmMain::PlayFile1Click);
  bind(tbtnPlay, &TfmMain::Play1Click);
  bind(tbtnPause, &TfmMain::Pause1Click);
  bind(tbtnStop, &TfmMain::Stop1Click);
  bind(tbtnLoadSub, &TfmMain::LoadSubtitle1Click);
  bind(tbtnSubFont, &TfmMain::SetSubtitleFont1Click);
  bind(tbtnNN1, &TfmMain::NN1Click);
  bind(tbtnNN2, &TfmMain::NN2Click);
  bind(tbtnNN3, &TfmMain::NN3Click);

  // Each 100 ms tick also runs through RunHandler, so an error in one tick ends only that tick.
  connect(tmMovie, &QTimer::timeout, this, [this] { RunHandler([this] { tmMovieTimer(); }); });

  // The idle handler runs whenever the event loop is about to wait.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    // aboutToBlock fires each time the loop is about to wait, and this handler is not wrapped in
    // RunHandler. When the thread has no event dispatcher yet, the idle handler is never
    // connected.
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { ApplicationEvents1Idle(); });
  }

  // The static_cast needs Splitter1 to be the StripSplitter that BuildControls made, so
  // ConnectHandlers must run after BuildControls, as it does in the constructor.
  static_cast<StripSplitter*>(Splitter1)->OnMoved = [this] { RunHandler([this] { Splitter1Moved(); }); };
  // Resize events of the movie panel and the strip reach TfmMain::eventFilter, which calls
  // plMovieResize and lbSubParentResize.
  plMovie->installEventFilter(this);
  lbSubParent->installEventFilter(this);
}
