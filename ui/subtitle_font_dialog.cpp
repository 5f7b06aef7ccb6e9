#include "subtitle_font_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The standard font chooser as a part of the dialog, not a dialog of its own:
// Enter and Escape, and any other way the chooser would close itself, act on
// the dialog around it (confirm, cancel) instead of hiding the chooser.
class EmbeddedFontChooser : public QFontDialog {
 public:
  explicit EmbeddedFontChooser(QDialog* owner) : QFontDialog(owner), owner_(owner) {}

  void done(int result) override { owner_->done(result); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      owner_->accept();
      return;
    }
    if (e->matches(QKeySequence::Cancel)) {
      owner_->reject();
      return;
    }
    QFontDialog::keyPressEvent(e);
  }

 private:
  QDialog* owner_;
};

}  // namespace

SubtitleFontDialog::SubtitleFontDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("FontDialog1");
  setWindowTitle("Font");
  auto* column = new QVBoxLayout(this);

  // The standard font chooser, embedded without its own buttons.
  fontPicker = new EmbeddedFontChooser(this);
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
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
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
