#include "status_bar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStatusBar>
#include <algorithm>

namespace {

constexpr int kStatusBarHeight = 19;
constexpr int kPanelWidths[kStatusPanelCount] = {100, 100, 100, 50, 50};
constexpr int kTextIndent = 2;  // the text's distance from a panel's left border
constexpr int kLineLeft = 400;  // the hint line starts after the five panels
constexpr int kGripRoom = 16;   // the size grip in the right corner
constexpr int kLineRoom = 300;  // the least width the hint line is given there

// The longest text a 50-pixel panel shows: the picture size of a common movie.
constexpr const char* kNarrowPanelSample = "640*480";

// The system's status font: its face, 11 pixels high as on the original
// status bar, or smaller where that face is too wide for the sample text to
// fit a 50-pixel panel.
QFont StatusFont(int narrowPanelRoom) {
  QFont font(QApplication::font().family());
  for (int pixels = 11; pixels >= 7; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(QString::fromLatin1(kNarrowPanelSample)) <= narrowPanelRoom) break;
  }
  return font;
}

// The status bar with its row of panels laid over its whole width, from its
// left edge, under the size grip in the right corner.
class PanelStatusBar : public QStatusBar {
 public:
  explicit PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
    row = new QWidget(this);
    row->setObjectName("sbPanels");
    line = new QLabel(row);
    line->setObjectName("sbHint");
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setIndent(kTextIndent);
    line->setAutoFillBackground(true);  // over the panels in a narrow window
    line->hide();
  }
  QWidget* row = nullptr;
  QLabel* line = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QStatusBar::resizeEvent(e);
    row->setGeometry(0, 2, width(), height() - 2);
    // After the five panels when there is room for a line there; otherwise
    // over the four panels after the position, which tell what does not
    // change while the movie plays.
    const int left = width() - kGripRoom >= kLineLeft + kLineRoom ? kLineLeft : kPanelWidths[0];
    line->setGeometry(left, 0, std::max(0, width() - left - kGripRoom), kStatusBarHeight - 2);
    if (auto* grip = findChild<QSizeGrip*>()) grip->raise();
  }
};

QLabel* MakePanel(QWidget* row, int index, int left) {
  auto* panel = new QLabel(row);
  panel->setObjectName(QString("sbPanel%1").arg(index));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setIndent(kTextIndent);
  panel->setGeometry(left, 0, kPanelWidths[index], kStatusBarHeight - 2);
  return panel;
}

}  // namespace

QStatusBar* BuildStatusBar(QWidget* parent, QLabel* (&panels)[kStatusPanelCount]) {
  auto* bar = new PanelStatusBar(parent);
  bar->setObjectName("sbMain");
  bar->setFixedHeight(kStatusBarHeight);
  bar->setSizeGripEnabled(true);

  // The panels lie at fixed places in a row outside the status bar's own
  // layout, so a narrow window cuts them off instead of squeezing them.
  QWidget* row = bar->row;
  int left = 0;
  for (int i = 0; i < kStatusPanelCount; ++i) {
    panels[i] = MakePanel(row, i, left);
    left += kPanelWidths[i];
  }
  bar->line->raise();
  const QRect narrowText = panels[3]->contentsRect();
  row->setFont(StatusFont(narrowText.width() - kTextIndent));
  return bar;
}

QLabel* StatusBarLine(QStatusBar* bar) {
  auto* panels = dynamic_cast<PanelStatusBar*>(bar);
  return panels ? panels->line : nullptr;
}
