// FontDialog1: the font dialog of the subtitle font command. It offers face,
// size, style and the effects underline and strike-out, and also the colour.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

class SubtitleFontDialog : public QDialog {
 public:
  explicit SubtitleFontDialog(QWidget* parent = nullptr);

  void setCurrentFont(const QFont& font);
  QFont currentFont() const;
  void setCurrentColor(const QColor& color);
  QColor currentColor() const { return color_; }

  QFontDialog* fontPicker = nullptr;
  QPushButton* colorButton = nullptr;

 private:
  void ChooseColor();
  void ShowColor();
  QColor color_ = Qt::white;
};
