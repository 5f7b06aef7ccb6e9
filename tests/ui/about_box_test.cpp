// The real main window under the display with the scripted library doubles:
// the About box (ui/about_box.cpp).
#include <gtest/gtest.h>

#include <QLabel>

#include <QPushButton>

#include "about_box.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

// Each run opens a fresh box, records its title, label text and stay-on-top flag, and closes it
// with its button; the values are checked after the menu action returns.
TEST_F(MainWindowTest, AboutBoxOpensAgainAndAgain) {
  CreateWindows();
  // Two rounds: the second shows the box opens again after the first one closed.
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
  // Counts the TfmAbout widgets still at top level after both rounds; a box kept alive would add
  // one per round.
  for (QWidget* w : QApplication::topLevelWidgets()) left += dynamic_cast<TfmAbout*>(w) != nullptr;
  EXPECT_EQ(left, 0) << "each box is destroyed when it closes";
}

}  // namespace
