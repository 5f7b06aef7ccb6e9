/*
 * Builds fixed-size dialogs that stay above other windows, with only a title and a close button,
 * and the small font they are laid out in.
 */
#include "classic_dialog.h"

namespace {

constexpr Qt::WindowFlags kClassicDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

}  // namespace

QFont ClassicDialogFont() {
  QFont f;
  f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  // The size is set in pixels, so the text size does not follow the screen's dots per inch.
  f.setPixelSize(11);
  return f;
}

ClassicDialog::ClassicDialog(QWidget* parent, const QString& name, const QString& title, int width, int height,
                             const QFont& font)
    : QDialog(parent, kClassicDialogFlags) {
  setObjectName(name);
  setWindowTitle(title);
  setFont(font);
  setFixedSize(width, height);
}
