#include "subtitle_font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

SubtitleFontDialog::SubtitleFontDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("FontDialog1");
  setWindowTitle("Font");
  auto* column = new QVBoxLayout(this);

  // The standard font chooser, embedded without its own buttons.
  fontPicker = new QFontDialog(this);
  fontPicker->setObjectName("FontPicker");
  fontPicker->setWindowFlags(Qt::Widget);
  fontPicker->setOptions(QFontDialog::NoButtons);
  column->addWidget(fontPicker);

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(new QLabel("Colour:", this));
  colorButton = new QPushButton(this);
  colorButton->setObjectName("ColorButton");
  colorRow->addWidget(colorButton);
  colorRow->addStretch(1);
  column->addLayout(colorRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(colorButton, &QPushButton::clicked, this, [this] { ChooseColor(); });
  ShowColor();
}

void SubtitleFontDialog::setCurrentFont(const QFont& font) {
  // The chooser lists installed families only: offer the family the font
  // really resolves to (Arial may be served by a metric-compatible face).
  QFont offered = font;
  offered.setFamily(QFontInfo(font).family());
  fontPicker->setCurrentFont(offered);
}

QFont SubtitleFontDialog::currentFont() const { return fontPicker->currentFont(); }

void SubtitleFontDialog::setCurrentColor(const QColor& color) {
  color_ = color;
  ShowColor();
}

void SubtitleFontDialog::ChooseColor() {
  const QColor chosen = QColorDialog::getColor(color_, this, "Colour");
  if (chosen.isValid()) setCurrentColor(chosen);
}

void SubtitleFontDialog::ShowColor() {
  QPixmap swatch(32, 14);
  swatch.fill(color_);
  colorButton->setIcon(QIcon(swatch));
  colorButton->setIconSize(swatch.size());
  colorButton->setText(color_.name());
}
