// The dialogs and the status bar as a user meets them under a real window
// manager: key presses, wheel turns and the close box go through the X
// server (xdotool), and the window is narrowed by the window manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>

#include "qt_settings_memory.h"
#include "select_language_dialog.h"
#include "subtitle_font_dialog.h"
#include "subtitle_label.h"
#include "wait_for.h"
#include "window_fixture.h"

using namespace window_test;
using window_support::WaitFor;

namespace {

// Runs xdotool with these arguments; the keys go to the focused window.
void Xdotool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start("xdotool", args);
  ASSERT_TRUE(xdotool.waitForFinished(10000));
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

void PressKeys(const QStringList& keys) { Xdotool(QStringList{"key", "--clearmodifiers"} + keys); }

// Waits until the window manager has made w the active window.
bool Activated(QWidget* w) {
  return WaitFor([w] { return QApplication::activeWindow() == w && w->windowHandle()->isActive(); }, 10000);
}

// Waits until the window manager has framed w (its frame differs from its
// client rectangle), so frameGeometry() tells the real outer rectangle.
bool Framed(QWidget* w) { return WaitFor([w] { return w->frameGeometry() != w->geometry(); }, 10000); }

// ---------------------------------------------------------------- font dialog

TEST_F(MainWindowTest, FontDialogEnterConfirmsAndEscapeCancelsLikeItsButtons) {
  CreateWindows();
  QFont chosen("DejaVu Serif");
  chosen.setPixelSize(30);
  const QFont designed = window->lbSubtitle()->font();

  // Escape, with the focus in the chooser: the whole dialog is cancelled.
  bool chooserStayed = true;
  WhenShown<SubtitleFontDialog>([&](SubtitleFontDialog* d) {
    ASSERT_TRUE(Activated(d));
    d->setCurrentFont(chosen);
    ASSERT_TRUE(d->fontPicker->isAncestorOf(QApplication::focusWidget()));
    PressKeys({"Escape"});
    if (!WaitFor([d] { return !d->isVisible() || d->fontPicker->isHidden(); }, 10000)) return;
    chooserStayed = !d->fontPicker->isHidden();
    if (d->isVisible()) d->reject();  // left open with an empty frame: close it for the test
  });
  window->SetSubtitleFont1->trigger();
  EXPECT_TRUE(chooserStayed) << "Escape hid the chooser inside the dialog";
  EXPECT_EQ(window->lbSubtitle()->font(), designed);

  // Enter: the chosen font is taken, as with OK.
  chooserStayed = true;
  QFont offered;
  WhenShown<SubtitleFontDialog>([&](SubtitleFontDialog* d) {
    ASSERT_TRUE(Activated(d));
    d->setCurrentFont(chosen);
    offered = d->currentFont();
    PressKeys({"Return"});
    if (!WaitFor([d] { return !d->isVisible() || d->fontPicker->isHidden(); }, 10000)) return;
    chooserStayed = !d->fontPicker->isHidden();
    if (d->isVisible()) d->reject();
  });
  window->SetSubtitleFont1->trigger();
  EXPECT_TRUE(chooserStayed) << "Enter hid the chooser inside the dialog";
  EXPECT_EQ(window->lbSubtitle()->font(), offered);
  EXPECT_EQ(window->lbSubtitle()->font().family(), QFontInfo(chosen).family());
  EXPECT_EQ(overlay->lbSub()->font(), window->lbSubtitle()->font());
}

// ---------------------------------------------------------------- language dialog

// The distance between the centres of two outer rectangles, in pixels per axis.
QPoint CentreOffset(const QRect& a, const QRect& b) {
  return QPoint(std::abs((a.left() + a.right()) - (b.left() + b.right())) / 2,
                std::abs((a.top() + a.bottom()) - (b.top() + b.bottom())) / 2);
}

TEST_F(MainWindowTest, LanguageDialogIsCentredIgnoresEscapeAndItsCloseBoxGivesZero) {
  CreateWindows();
  ASSERT_TRUE(Framed(window));
  doubles::Script().langNum = 2;
  doubles::Script().langNames = {"", "French", "Italian"};  // index 0 is not even listed
  QPoint offset(-1, -1);
  bool stayedOpen = false;
  bool closedByTheBox = false;
  WhenShown<TfmSelLan>([&](TfmSelLan* d) {
    ASSERT_TRUE(Framed(d));
    // Centred from its real frame, the title bar included.
    WaitFor([&] { return CentreOffset(d->frameGeometry(), window->frameGeometry()).manhattanLength() == 0; },
            5000);
    offset = CentreOffset(d->frameGeometry(), window->frameGeometry());
    ASSERT_TRUE(Activated(d));
    d->ListBox1->setFocus();
    ASSERT_TRUE(WaitFor([d] { return d->ListBox1->hasFocus(); }));
    // Escape, then Down: once Down has chosen an item, Escape has been handled.
    PressKeys({"Escape", "Down", "Down"});
    WaitFor([d] { return !d->isVisible() || d->ListBox1->currentRow() == 1; }, 10000);
    stayedOpen = d->isVisible();
    if (!stayedOpen) return;
    EXPECT_EQ(d->ListBox1->selectedItems().size(), 1);
    // The close box of the window manager's frame (Alt+F4 in openbox).
    PressKeys({"alt+F4"});
    closedByTheBox = WaitFor([d] { return !d->isVisible(); }, 10000);
    if (!closedByTheBox) d->reject();
  });
  window->ChooseLanguage();
  EXPECT_EQ(offset, QPoint(0, 0)) << "the dialog's frame is not centred on the main window's";
  EXPECT_TRUE(stayedOpen) << "Escape closed the language dialog";
  EXPECT_TRUE(closedByTheBox);
  EXPECT_EQ(doubles::Script().currentLang, 0) << "the close box hands over language 0";
}

// ---------------------------------------------------------------- synchronisation spin box

// Counts the releases of the Up key anywhere in the program: once the count
// grows, every input sent before that key has been handled.
class UpReleases : public QObject {
 public:
  UpReleases() { qApp->installEventFilter(this); }
  ~UpReleases() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Counted where each key event enters: at the window.
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Up &&
        watched->isWindowType()) {
      ++count;
    }
    return false;
  }
};

TEST_F(MainWindowTest, SynchronisationSpinBoxStepsByOneOnKeysAndWheelAndIgnoresPageKeys) {
  CreateWindows();
  std::vector<std::pair<std::string, int>> seen;
  WhenShown<TfmSynchronize>([&](TfmSynchronize* d) {
    ASSERT_TRUE(Activated(d));
    d->seSyn->setFocus();
    ASSERT_TRUE(WaitFor([d] { return d->seSyn->hasFocus(); }));
    const struct {
      const char* name;
      QStringList keys;
      int button;  // the wheel as X buttons: 4 up, 5 down
      bool ctrl;   // held during the wheel turn
    } inputs[] = {
        {"Up", {"Up"}, 0, false},         {"Down", {"Down"}, 0, false},
        {"PageUp", {"Prior"}, 0, false},  {"PageDown", {"Next"}, 0, false},
        {"ctrl+Up", {"ctrl+Up"}, 0, false}, {"wheel up", {}, 4, false},
        {"wheel down", {}, 5, false},     {"ctrl+wheel up", {}, 4, true},
    };
    const QPoint spin = d->seSyn->mapToGlobal(d->seSyn->rect().center());
    Xdotool({"mousemove", QString::number(spin.x()), QString::number(spin.y())});
    UpReleases marker;
    for (const auto& input : inputs) {
      const int before = d->seSyn->value();
      const int marks = marker.count;
      if (input.button && input.ctrl) {
        Xdotool({"keydown", "ctrl", "click", QString::number(input.button), "keyup", "ctrl"});
      } else if (input.button) {
        Xdotool({"click", QString::number(input.button)});
      } else {
        PressKeys(input.keys);
      }
      // The Up after each input marks it as handled; its own step is taken off.
      PressKeys({"Up"});
      const bool releasesUp = !input.keys.isEmpty() && input.keys.first().endsWith("Up");
      const int expectedMarks = marks + 1 + (releasesUp ? 1 : 0);
      ASSERT_TRUE(WaitFor([&] { return marker.count >= expectedMarks; }, 10000)) << input.name;
      seen.emplace_back(input.name, d->seSyn->value() - before - 1);
    }
    d->BitBtn1->click();
  });
  window->AdjustSubtitle1Click();
  const std::vector<std::pair<std::string, int>> expected = {
      {"Up", 1},      {"Down", -1},    {"PageUp", 0},     {"PageDown", 0},
      {"ctrl+Up", 1}, {"wheel up", 1}, {"wheel down", -1}, {"ctrl+wheel up", 1},
  };
  EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------- status bar

TEST_F(MainWindowTest, StatusPanelsKeepTheirPlacesInANarrowWindowAndTheirTextsFit) {
  CreateWindows();
  ASSERT_TRUE(Framed(window));
  const QLabel* const* panels = window->sbPanels;
  window->SetStatusText(0, "292/0:0:12");
  window->SetStatusText(1, "172800/2:0:0");
  window->SetStatusText(2, "23.976fps");
  window->SetStatusText(3, "640*480");
  // Narrowed by the window manager, as a drag of the border does.
  Xdotool({"windowsize", QString::number(window->winId()), "300", QString::number(window->height())});
  ASSERT_TRUE(WaitFor([&] { return window->width() == 300 && window->sbMain->width() <= 300; }, 10000))
      << window->width();
  const int widths[5] = {100, 100, 100, 50, 50};
  int left = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(panels[i]->width(), widths[i]) << "panel " << i;
    EXPECT_EQ(panels[i]->x() - panels[0]->x(), left) << "panel " << i;
    left += widths[i];
  }
  // The first three lie inside the window; the others are cut at its edge.
  EXPECT_LE(panels[2]->mapTo(window, QPoint(panels[2]->width(), 0)).x(), window->width());
  EXPECT_GT(panels[3]->mapTo(window, QPoint(panels[3]->width(), 0)).x(), window->width());
  // Each text is shown whole within its panel's borders.
  for (int i = 0; i < 4; ++i) {
    const int room = panels[i]->contentsRect().width() - std::max(panels[i]->indent(), 0);
    EXPECT_LE(QFontMetrics(panels[i]->font()).horizontalAdvance(panels[i]->text()), room)
        << panels[i]->text().toStdString() << " in panel " << i;
  }
}

// ---------------------------------------------------------------- file dialog state

TEST(FileDialogState, HistoryReachesTheNextDialogOfTheRun) {
  KeepQtSettingsInMemory();
  QTemporaryDir films, series;
  {
    QFileDialog first;
    first.setOption(QFileDialog::DontUseNativeDialog);
    first.setHistory({films.path(), series.path()});
    first.show();
    first.hide();
  }
  QFileDialog next;
  next.setOption(QFileDialog::DontUseNativeDialog);
  next.show();
  EXPECT_TRUE(next.history().contains(films.path())) << next.history().join(", ").toStdString();
  EXPECT_TRUE(next.history().contains(series.path()));
  next.hide();
}

}  // namespace
