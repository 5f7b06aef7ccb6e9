// The synchronisation dialog, driven as a user does.
#include <climits>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "window_fixture.h"

using namespace window_test;

namespace {

// Drives the synchronisation dialog of the playback window as a user would, checking its layout,
// the step buttons, how each way of closing it treats the offset, range limits and where it opens.
// Press sends a key press and then a key release straight to one widget. Tests that need the
// dialog's modal loop open their checks through the fixture's WhenShown callback, then call
// AdjustSubtitle1Click, which returns only once a callback click closes the dialog.
void Press(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

using Synchronize = PlaybackWindow;

TEST_F(Synchronize, ControlsAndGeometry) {
  TfmSynchronize* d = synchronize;
  EXPECT_EQ(d->windowTitle(), "Synchronize");
  EXPECT_EQ(d->size(), QSize(298, 244));  // with the "Automatic" row and the marks under the buttons
  // Equal minimum and maximum sizes mean the user cannot resize the dialog.
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(d->seSyn->geometry(), QRect(24, 8, 185, 22));
  EXPECT_EQ(d->seSyn->minimum(), INT_MIN);
  EXPECT_EQ(d->seSyn->maximum(), INT_MAX);
  EXPECT_EQ(d->seSyn->singleStep(), 1);
  EXPECT_EQ(d->seSyn->value(), 0);
  // The spin box's inner editor is read-only, so the offset changes only through the arrows and
  // the step buttons.
  auto* edit = d->seSyn->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isReadOnly());
  bool unitFound = false;
  for (auto* label : d->findChildren<QLabel*>()) {
    // Both the text and the exact position must match, so any other label reading "ms" does not
    // count.
    if (label->text() == "ms" && label->pos() == QPoint(216, 11)) unitFound = true;
  }
  EXPECT_TRUE(unitFound);
  const struct {
    QAbstractButton* button;
    const char* caption;
    QRect geometry;
  } controls[] = {
      {d->SpeedButton8, "-10s", {8, 40, 30, 22}},     {d->SpeedButton1, "-1s", {40, 40, 23, 22}},
      {d->SpeedButton2, "-100ms", {64, 40, 41, 22}},  {d->SpeedButton5, "-10ms", {108, 40, 37, 22}},
      {d->SpeedButton6, "+10ms", {148, 40, 37, 22}},  {d->SpeedButton3, "+100ms", {187, 40, 41, 22}},
      {d->SpeedButton4, "+1s", {230, 40, 23, 22}},    {d->SpeedButton7, "+10s", {256, 40, 33, 22}},
      {d->Button1, "Reset", {32, 72, 57, 25}},        {d->BitBtn1, "OK", {120, 72, 75, 25}},
      {d->BitBtn2, "Cancel", {200, 72, 75, 25}},
  };
  for (const auto& c : controls) {
    EXPECT_EQ(c.button->text(), c.caption);
    EXPECT_EQ(c.button->geometry(), c.geometry) << c.caption;
  }
  // Only the first eight entries, the step buttons, are checked here; they take no focus, so
  // clicking them leaves keyboard focus on the spin box.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(controls[i].button->focusPolicy(), Qt::NoFocus) << controls[i].caption;
  EXPECT_TRUE(d->BitBtn1->isDefault());
}

TEST_F(Synchronize, StepButtonsResetAndArrows) {
  TfmSynchronize* d = synchronize;
  // Each expected value adds up from 0: -10 s gives -10000, -1 s gives -11000, and so on down to
  // -11110, then back up to -10000; +10 s twice passes 0 and reaches 10000.
  const struct {
    QAbstractButton* button;
    int value;
  } steps[] = {
      {d->SpeedButton8, -10000}, {d->SpeedButton1, -11000}, {d->SpeedButton2, -11100},
      {d->SpeedButton5, -11110}, {d->SpeedButton6, -11100}, {d->SpeedButton3, -11000},
      {d->SpeedButton4, -10000}, {d->SpeedButton7, 0},      {d->SpeedButton7, 10000},
  };
  bool ran = false;
  WhenShown<TfmSynchronize>([&](TfmSynchronize*) {
    for (const auto& s : steps) {
      s.button->click();
      EXPECT_EQ(d->seSyn->value(), s.value) << s.button->text().toStdString();
    }
    // The arrows step by 1; typed digits are refused.
    d->seSyn->stepBy(1);
    EXPECT_EQ(d->seSyn->value(), 10001);
    // Key_Down on the spin box steps by singleStep 1, so 10001 becomes 10000.
    Press(d->seSyn, Qt::Key_Down);
    EXPECT_EQ(d->seSyn->value(), 10000);
    Press(d->seSyn, Qt::Key_5, "5");
    EXPECT_EQ(d->seSyn->value(), 10000);
    // Reset: 0, and the dialog stays open.
    d->Button1->click();
    EXPECT_EQ(d->seSyn->value(), 0);
    EXPECT_TRUE(d->isVisible());
    ran = true;
    // Clicking OK ends the modal loop, which lets AdjustSubtitle1Click return for the checks
    // below.
    d->BitBtn1->click();
  });
  window->AdjustSubtitle1Click();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(Synchronize, HowTheDialogClosesDecidesTheValue) {
  TfmSynchronize* d = synchronize;
  const struct {
    const char* way;
    std::function<void()> close;
    int kept;
  } ways[] = {
      {"OK", [d] { d->BitBtn1->click(); }, 1100},
      {"close box", [d] { d->close(); }, 1100},
      {"Cancel", [d] { d->BitBtn2->click(); }, 0},
      {"Esc", [d] { Press(d, Qt::Key_Escape); }, 0},
      {"Esc on the spin box", [d] { Press(d->seSyn, Qt::Key_Escape); }, 0},
  };
  for (const auto& way : ways) {
    // The dialog is set before it opens; the callback's first check proves it shows this value.
    d->seSyn->setValue(1000);  // kept from an earlier opening
    WhenShown<TfmSynchronize>([&](TfmSynchronize*) {
      EXPECT_EQ(d->seSyn->value(), 1000) << way.way;
      d->SpeedButton3->click();
      way.close();
    });
    window->AdjustSubtitle1Click();
    EXPECT_FALSE(d->isVisible()) << way.way;
    EXPECT_EQ(d->seSyn->value(), way.kept) << way.way;
  }
}

TEST_F(Synchronize, TheOffsetIsNeverClampedAndNeverWraps) {
  TfmSynchronize* d = synchronize;
  // 300 clicks of +10 s give 3,000,000, and the dialog need not be shown for this.
  for (int i = 0; i < 300; ++i) d->SpeedButton7->click();
  EXPECT_EQ(d->seSyn->value(), 3000000);
  d->seSyn->setValue(INT_MAX - 5000);
  // INT_MAX - 5000 plus 10000 would overflow an int; the expected result stops at INT_MAX, and
  // INT_MIN + 5 minus 10 stops at INT_MIN.
  d->SpeedButton7->click();
  EXPECT_EQ(d->seSyn->value(), INT_MAX);
  d->seSyn->setValue(INT_MIN + 5);
  d->SpeedButton5->click();
  EXPECT_EQ(d->seSyn->value(), INT_MIN);
}

TEST_F(Synchronize, OpensCentredOnTheMainWindow) {
  // Under a window manager the dialog's frame is known only once it is
  // mapped: the test waits for the frame to be where it belongs.
  QRect dialog, form;
  bool centred = false;
  WhenShown<TfmSynchronize>([&](TfmSynchronize* d) {
    // WaitFor polls until the frames line up. For example, a 800x600 form at (100,100) and the
    // 298x244 dialog give (100+251, 100+178), using integer division.
    centred = WaitFor([&] {
      dialog = d->frameGeometry();
      form = window->frameGeometry();
      return dialog.topLeft() == form.topLeft() + QPoint((form.width() - dialog.width()) / 2,
                                                         (form.height() - dialog.height()) / 2);
    });
    d->BitBtn1->click();
  });
  window->AdjustSubtitle1Click();
  EXPECT_TRUE(centred) << dialog.x() << "," << dialog.y() << " over " << form.x() << "," << form.y();
}

}  // namespace
