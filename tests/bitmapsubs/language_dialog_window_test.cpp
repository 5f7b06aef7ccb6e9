// The language dialog of a bitmap subtitle set, driven as a user does.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "select_language_dialog.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

using Language = PlaybackWindow;

// Returns the list's row texts in display order.
QStringList Items(TfmSelLan* d) {
  QStringList items;
  for (int i = 0; i < d->ListBox1->count(); ++i) items << d->ListBox1->item(i)->text();
  return items;
}

// With langNum 4, indexes 0 to 4 are asked for, giving five GetLangName calls. The empty name and
// "(Not detected)" are skipped. Each item keeps its library index in its text, so rows are not
// renumbered.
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
    // SelectedLang starts at 0 before any choice.
    EXPECT_EQ(d->SelectedLang, 0);
    // OK with nothing selected does nothing.
    d->Button1->click();
    EXPECT_TRUE(d->isVisible());
    // Row 1's text is "3 - Deutsch - DE". The index handed to SetCurrentLang is read from that
    // text, 3, not the row number 1.
    d->ListBox1->item(1)->setSelected(true);
    d->Button1->click();
  });
  window->ChooseLanguage();
  EXPECT_EQ(doubles::CallCount("GetLangName"), 5);
  EXPECT_EQ(doubles::Calls().back().function, "SetCurrentLang");
  EXPECT_EQ(doubles::Calls().back().args[0], 3);
  EXPECT_EQ(s.currentLang, 3);
}

// Closing the dialog still calls SetCurrentLang, with 0, even when index 0 was never listed.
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
    // GetLangName is asked langNum + 1 times: three for langNum 2, and none for -1.
    EXPECT_EQ(doubles::CallCount("GetLangName"), c.langNum + 1);
    EXPECT_EQ(doubles::Script().currentLang, 0) << c.langNum;
  }
}

// Loading an .idx with its .sub beside it opens the dialog and switches to bitmap mode.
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
  EXPECT_TRUE(window->Subtitles().BitmapMode);

  // The idle handler enables the language menu item; the assertion makes sure the trigger below is
  // not a no-op.
  window->ApplicationEvents1Idle();
  ASSERT_TRUE(window->ChangeSubtitleLanguage1->isEnabled());
  WhenShown<TfmSelLan>([](TfmSelLan* d) {
    // A new dialog is shown, so the earlier selection and choice are gone.
    EXPECT_TRUE(d->ListBox1->selectedItems().isEmpty());
    EXPECT_EQ(d->SelectedLang, 0);
    d->close();
  });
  window->ChangeSubtitleLanguage1->trigger();
  // Changing the language loads the file again before setting the language, so LoadVobSubFile is
  // called twice in total.
  EXPECT_EQ(doubles::CallCount("LoadVobSubFile"), 2);
  EXPECT_EQ(doubles::Calls().back().function, "SetCurrentLang");
  EXPECT_EQ(doubles::Script().currentLang, 0);
}

}  // namespace
