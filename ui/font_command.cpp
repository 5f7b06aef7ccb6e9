// "Set Subtitle Font ...": one font for the strip's label and the overlay's.
#include "main_window.h"
#include "overlay_window.h"
#include "subtitle_font_dialog.h"
#include "subtitle_label.h"

void TfmMain::SetSubtitleFont1Click() {
  SubtitleFontDialog dialog(this);
  dialog.setCurrentFont(lbSubtitle->font());
  dialog.setCurrentColor(lbSubtitle->textColor());
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont font = dialog.currentFont();
  const QColor color = dialog.currentColor();
  lbSubtitle->setFont(font);
  lbSubtitle->setTextColor(color);
  if (fmSub) {
    fmSub->lbSub->setFont(font);
    fmSub->lbSub->setTextColor(color);
  }
}
