// The main window's controls, from the top of the client area to the bottom:
// toolbar, track bar panel, movie panel, splitter, subtitle strip, status bar.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "main_window.h"
#include "program_icons.h"
#include "status_bar.h"
#include "strip_splitter.h"
#include "subtitle_display.h"

namespace {
// Designed heights in pixels. The track bar, strip and splitter heights are read back by
// ExtraHeight through tbMain's height, the strip height and the handle width, so changing them
// changes every window size the geometry rules derive from it.
constexpr int kToolbarHeight = 29;
constexpr int kTrackBarHeight = 17;
constexpr int kStripHeight = 83;
constexpr int kSplitterHeight = 4;

// Adds an icon-only action that shows toolbar picture number picture and keeps that number in its
// "ImageIndex" property. The button the toolbar makes for it gets a fixed 27 x 26 size and the
// action's name with "Button" appended, so "tbtnPlay" gets "tbtnPlayButton".
QAction* AddToolButton(QToolBar* bar, const char* name, int picture) {
  auto* a = new QAction(QIcon(ToolbarPicture(picture)), QString(), bar);
  a->setObjectName(name);
  a->setProperty("ImageIndex", picture);
  bar->addAction(a);
  // When widgetForAction returns null, only the action gets a name.
  if (auto* button = bar->widgetForAction(a)) {
    button->setFixedSize(27, 26);
    button->setObjectName(QString(name) + "Button");
  }
  return a;
}

// A gap between button groups: an empty, named 8 x 26 widget, the same height as the buttons.
void AddToolSeparator(QToolBar* bar, const char* name) {
  auto* gap = new QWidget(bar);
  gap->setObjectName(name);
  gap->setFixedSize(8, 26);
  bar->addWidget(gap);
}
}  // namespace

void TfmMain::BuildControls() {
  ClientArea = new QWidget(this);
  ClientArea->setObjectName("ClientArea");
  auto* column = new QVBoxLayout(ClientArea);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // With SetNoConstraint the layout puts no minimum or maximum on ClientArea, so SetClientSize and
  // the border rule decide the window's size, not the controls' size hints.
  column->setSizeConstraint(QLayout::SetNoConstraint);

  // The toolbar sizes itself to its buttons; its band keeps the designed height.
  auto* toolbarBand = new QWidget(ClientArea);
  toolbarBand->setObjectName("tlbMainBand");
  toolbarBand->setFixedHeight(kToolbarHeight);
  auto* bandRow = new QHBoxLayout(toolbarBand);
  bandRow->setContentsMargins(0, 0, 0, 0);
  tlbMain = new QToolBar(toolbarBand);
  tlbMain->setObjectName("tlbMain");
  bandRow->addWidget(tlbMain);
  tlbMain->setIconSize(QSize(20, 20));
  tlbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tlbMain->setMovable(false);
  tlbMain->setFloatable(false);
  tlbMain->setContentsMargins(0, 0, 0, 0);
  // The style sheet removes the toolbar's frame, spacing and padding and keeps only a one-pixel
  // top line in the palette's mid colour, so the 26-pixel buttons fit inside the 29-pixel band.
  tlbMain->setStyleSheet("QToolBar { border: none; border-top: 1px solid palette(mid); spacing: 0px; padding: 0px; }");
  // Picture numbers 0 to 8 follow the button order; the separators take none.
  tbtnOpenFile = AddToolButton(tlbMain, "tbtnOpenFile", 0);
  tbtnPlay = AddToolButton(tlbMain, "tbtnPlay", 1);
  tbtnPause = AddToolButton(tlbMain, "tbtnPause", 2);
  tbtnStop = AddToolButton(tlbMain, "tbtnStop", 3);
  AddToolSeparator(tlbMain, "ToolButton1");
  tbtnLoadSub = AddToolButton(tlbMain, "tbtnLoadSub", 4);
  tbtnSubFont = AddToolButton(tlbMain, "tbtnSubFont", 5);
  AddToolSeparator(tlbMain, "ToolButton2");
  tbtnNN1 = AddToolButton(tlbMain, "tbtnNN1", 6);
  tbtnNN2 = AddToolButton(tlbMain, "tbtnNN2", 7);
  tbtnNN3 = AddToolButton(tlbMain, "tbtnNN3", 8);
  column->addWidget(toolbarBand);

  Panel1 = new QWidget(ClientArea);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(kTrackBarHeight);
  auto* trackRow = new QHBoxLayout(Panel1);
  trackRow->setContentsMargins(0, 0, 0, 0);
  tbMain = new QSlider(Qt::Horizontal, Panel1);
  tbMain->setObjectName("tbMain");
  // Positions run from 0 to 1000, with a step of 1 and a page step of 2. NoFocus means the slider
  // never takes keyboard focus.
  tbMain->setRange(0, 1000);
  tbMain->setValue(0);
  tbMain->setSingleStep(1);
  tbMain->setPageStep(2);
  tbMain->setTickPosition(QSlider::NoTicks);
  tbMain->setFocusPolicy(Qt::NoFocus);
  tbMain->setFixedHeight(kTrackBarHeight);
  trackRow->addWidget(tbMain);
  column->addWidget(Panel1);

  // The movie panel and the strip are created with the splitter as parent and then added to it in
  // order: the movie first, the strip below.
  auto* splitter = new StripSplitter(ClientArea);
  splitter->setObjectName("Splitter1");
  splitter->setHandleWidth(kSplitterHeight);
  Splitter1 = splitter;

  plMovie = new QFrame(splitter);
  plMovie->setObjectName("plMovie");
  plMovie->setFrameShape(QFrame::NoFrame);
  plMovie->setMinimumSize(0, 0);
  // The panel fills its own background, so wherever no picture is drawn the movie area shows
  // black.
  QPalette moviePalette = plMovie->palette();
  moviePalette.setColor(QPalette::Window, Qt::black);
  plMovie->setPalette(moviePalette);
  plMovie->setAutoFillBackground(true);

  lbSubParent = new QFrame(splitter);
  lbSubParent->setObjectName("lbSubParent");
  lbSubParent->setFrameShape(QFrame::NoFrame);
  lbSubParent->setMinimumSize(0, 0);
  // The display is parented to lbSubParent but is in no layout. TfmMain::eventFilter sets its
  // geometry to lbSubParent's rect on each resize of the strip.
  StripDisplay = new SubtitleDisplay(lbSubParent, "lbSubtitle", "imSubtitle", "Subtitle will display here !!!");
  StripDisplay->setObjectName("StripDisplay");

  splitter->addWidget(plMovie);
  splitter->addWidget(lbSubParent);
  // The movie panel takes every change in the splitter's height and the strip keeps its own. Only
  // the strip can be collapsed by dragging.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setCollapsible(0, false);
  splitter->setCollapsible(1, true);
  splitter->SetStripHeight(kStripHeight);
  // A stretch of 1 gives the splitter all the height left over by the toolbar band, the track bar
  // and the status bar.
  column->addWidget(splitter, 1);

  // BuildStatusBar fills sbPanels, and SetStatusText and StatusText index it from 0 to 4. sbHint
  // is the extra line used for the drift hint.
  sbMain = BuildStatusBar(ClientArea, sbPanels);
  sbHint = StatusBarLine(sbMain);
  column->addWidget(sbMain);

  // The timer is not started here; ConnectHandlers ties its timeout to tmMovieTimer.
  tmMovie = new QTimer(this);
  tmMovie->setObjectName("tmMovie");
  tmMovie->setInterval(100);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->setSizeConstraint(QLayout::SetNoConstraint);
  // MainMenu1 must already exist, and the constructor calls BuildMenus before BuildControls.
  // setMenuBar places the menu bar above ClientArea, outside it, so ClientSize excludes the menu.
  outer->setMenuBar(MainMenu1);
  outer->addWidget(ClientArea);
}
