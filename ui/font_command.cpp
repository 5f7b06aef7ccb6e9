// "Set Subtitle Font ...": one font for the strip's label and the overlay's.
#include "main_window.h"
#include "subtitle_display.h"
#include "subtitle_font_dialog.h"

void TfmMain::SetSubtitleFont1Click() {
  SubtitleFontDialog dialog(this);
  dialog.setCurrentFont(StripDisplay->Font());
  dialog.setCurrentColor(StripDisplay->TextColor());
  if (dialog.exec() != QDialog::Accepted) return;
  Displays().SetFont(dialog.currentFont(), dialog.currentColor());
}
