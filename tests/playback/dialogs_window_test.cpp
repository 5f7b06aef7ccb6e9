// The synchronisation dialog and the language dialog, driven as a user does.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <climits>

#include "select_language_dialog.h"
#include "window_fixture.h"

using namespace testing_window;

namespace {

void Press(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

using Synchronize = PlaybackWindow;

TEST_F(Synchronize, ControlsAndGeometry) {
  TfmSynchronize* d = fmSynchronize;
  EXPECT_EQ(d->windowTitle(), "Synchronize");
  EXPECT_EQ(d->size(), QSize(298, 108));
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(d->seSyn->geometry(), QRect(24, 8, 185, 22));
  EXPECT_EQ(d->seSyn->minimum(), INT_MIN);
  EXPECT_EQ(d->seSyn->maximum(), INT_MAX);
  EXPECT_EQ(d->seSyn->singleStep(), 1);
  EXPECT_EQ(d->seSyn->value(), 0);
  auto* edit = d->seSyn->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isReadOnly());
  bool unitFound = false;
  for (auto* label : d->findChildren<QLabel*>()) {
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
  for (int i = 0; i < 8; ++i) EXPECT_EQ(controls[i].button->focusPolicy(), Qt::NoFocus) << controls[i].caption;
  EXPECT_TRUE(d->BitBtn1->isDefault());
}

TEST_F(Synchronize, StepButtonsResetAndArrows) {
  TfmSynchronize* d = fmSynchronize;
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
    Press(d->seSyn, Qt::Key_Down);
    EXPECT_EQ(d->seSyn->value(), 10000);
    Press(d->seSyn, Qt::Key_5, "5");
    EXPECT_EQ(d->seSyn->value(), 10000);
    // Reset: 0, and the dialog stays open.
    d->Button1->click();
    EXPECT_EQ(d->seSyn->value(), 0);
    EXPECT_TRUE(d->isVisible());
    ran = true;
    d->BitBtn1->click();
  });
  window->AdjustSubtitle1Click();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(Synchronize, HowTheDialogClosesDecidesTheValue) {
  TfmSynchronize* d = fmSynchronize;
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
  TfmSynchronize* d = fmSynchronize;
  for (int i = 0; i < 300; ++i) d->SpeedButton7->click();
  EXPECT_EQ(d->seSyn->value(), 3000000);
  d->seSyn->setValue(INT_MAX - 5000);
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

// ---- the language dialog ----

using Language = PlaybackWindow;

QStringList Items(TfmSelLan* d) {
  QStringList items;
  for (int i = 0; i < d->ListBox1->count(); ++i) items << d->ListBox1->item(i)->text();
  return items;
}

TEST_F(Language, ListsTheOfferedLanguagesAndHandsOverTheChoice) {
  auto& s = doubles::Script();
  s.langNum = 4;
  s.langNames = {"English", "", "(Not detected)", "Deutsch - DE", "(not detected)"};
  WhenShown<TfmSelLan>([&](TfmSelLan* d) {
    EXPECT_EQ(d->windowTitle(), "Select Language");
    EXPECT_EQ(d->size(), QSize(240, 167));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->parentWidget(), nullptr);
    EXPECT_EQ(d->ListBox1->geometry(), QRect(8, 8, 225, 121));
    EXPECT_EQ(d->Button1->geometry(), QRect(136, 136, 75, 25));
    EXPECT_EQ(d->Button1->text(), "OK");
    EXPECT_EQ(Items(d), QStringList({"0 - English", "3 - Deutsch - DE", "4 - (not detected)"}));
    EXPECT_TRUE(d->ListBox1->selectedItems().isEmpty());
    EXPECT_EQ(d->ListBox1->visualItemRect(d->ListBox1->item(0)).height(), 13);
    EXPECT_EQ(d->SelectedLang, 0);
    // OK with nothing selected does nothing.
    d->Button1->click();
    EXPECT_TRUE(d->isVisible());
    d->ListBox1->item(1)->setSelected(true);
    d->Button1->click();
  });
  window->ChooseLanguage();
  EXPECT_EQ(doubles::CallCount("GetLangName"), 5);
  EXPECT_EQ(doubles::Calls().back().function, "SetCurrentLang");
  EXPECT_EQ(doubles::Calls().back().args[0], 3);
  EXPECT_EQ(s.currentLang, 3);
}

TEST_F(Language, ClosingWithoutAChoiceHandsOverLanguageZero) {
  const struct {
    int32_t langNum;
    std::vector<std::string> names;
    int items;
  } cases[] = {
      {2, {"", "French", "Italian"}, 2},  // index 0 not even listed
      {-1, {"English"}, 0},               // nothing to list
  };
  for (const auto& c : cases) {
    doubles::Reset();
    doubles::Script().langNum = c.langNum;
    doubles::Script().langNames = c.names;
    WhenShown<TfmSelLan>([&](TfmSelLan* d) {
      EXPECT_EQ(d->ListBox1->count(), c.items);
      d->close();
    });
    window->ChooseLanguage();
    EXPECT_EQ(doubles::CallCount("GetLangName"), c.langNum + 1);
    EXPECT_EQ(doubles::Script().currentLang, 0) << c.langNum;
  }
}

TEST_F(Language, ChangingTheLanguageStartsFromAFreshDialog) {
  WriteFile("film.idx");
  WriteFile("film.sub");
  doubles::Script().langNum = 1;
  doubles::Script().langNames = {"English", "German"};
  WhenShown<TfmSelLan>([](TfmSelLan* d) {
    d->ListBox1->item(1)->setSelected(true);
    d->Button1->click();
  });
  window->LoadSubtitle(PathOf("film.idx"));
  EXPECT_EQ(doubles::Script().currentLang, 1);
  EXPECT_TRUE(window->BitmapMode);

  window->ApplicationEvents1Idle();
  ASSERT_TRUE(window->ChangeSubtitleLanguage1->isEnabled());
  WhenShown<TfmSelLan>([](TfmSelLan* d) {
    EXPECT_TRUE(d->ListBox1->selectedItems().isEmpty());
    EXPECT_EQ(d->SelectedLang, 0);
    d->close();
  });
  window->ChangeSubtitleLanguage1->trigger();
  EXPECT_EQ(doubles::CallCount("LoadVobSubFile"), 2);
  EXPECT_EQ(doubles::Calls().back().function, "SetCurrentLang");
  EXPECT_EQ(doubles::Script().currentLang, 0);
}

}  // namespace
