// The real main window under the display with the scripted library doubles:
// the font command: the chosen font goes to both labels
// (ui/font_command.cpp).
#include <gtest/gtest.h>

#include "subtitle_font_dialog.h"
#include "subtitle_fonts.h"
#include "window_fixture.h"

using namespace window_test;

namespace {

TEST_F(MainWindowTest, ConfirmedFontGoesToBothLabelsCancelledChangesNothing) {
  CreateWindows();
  QFont chosen("DejaVu Serif");
  chosen.setPixelSize(30);
  chosen.setUnderline(true);
  chosen.setStrikeOut(true);
  QFont offered;
  WhenShown<SubtitleFontDialog>([&](SubtitleFontDialog* d) {
    offered = d->currentFont();
    d->setCurrentFont(chosen);
    d->setCurrentColor(Qt::yellow);
    d->accept();
  });
  window->SetSubtitleFont1->trigger();
  EXPECT_EQ(offered.family(), QFontInfo(DesignedSubtitleFont()).family());
  EXPECT_EQ(window->lbSubtitle()->font().family(), chosen.family());
  EXPECT_TRUE(window->lbSubtitle()->font().underline());
  EXPECT_TRUE(window->lbSubtitle()->font().strikeOut());
  EXPECT_EQ(window->lbSubtitle()->textColor(), QColor(Qt::yellow));
  EXPECT_EQ(overlay->lbSub()->font(), window->lbSubtitle()->font());
  EXPECT_EQ(overlay->lbSub()->textColor(), QColor(Qt::yellow));
  // Cancelled: a choice made in the dialog is not kept.
  const QFont kept = window->lbSubtitle()->font();
  WhenShown<SubtitleFontDialog>([&](SubtitleFontDialog* d) {
    offered = d->currentFont();
    d->setCurrentFont(QFont("DejaVu Sans Mono"));
    d->setCurrentColor(Qt::red);
    d->reject();
  });
  window->tbtnSubFont->trigger();
  EXPECT_EQ(offered, kept);
  EXPECT_EQ(window->lbSubtitle()->font(), kept);
  EXPECT_EQ(window->lbSubtitle()->textColor(), QColor(Qt::yellow));
}

}  // namespace
