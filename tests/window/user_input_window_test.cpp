// The dialogs and the status bar as a user meets them under a real window
// manager: key presses, wheel turns and the close box go through the X
// server (xdotool), and the window is narrowed by the window manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QWindow>

#include "select_language_dialog.h"
#include "subtitle_font_dialog.h"
#include "subtitle_label.h"
#include "wait_for.h"
#include "window_support.h"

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
  const QFont designed = window->lbSubtitle->font();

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
  EXPECT_EQ(window->lbSubtitle->font(), designed);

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
  EXPECT_EQ(window->lbSubtitle->font(), offered);
  EXPECT_EQ(window->lbSubtitle->font().family(), QFontInfo(chosen).family());
  EXPECT_EQ(fmSub->lbSub->font(), window->lbSubtitle->font());
}

}  // namespace
