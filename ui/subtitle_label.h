// The subtitle label: opaque background, text centred horizontally and drawn
// from the top edge, no word wrap, each line break starts a new line; a single
// '&' underlines the next character and "&&" shows one '&'.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class SubtitleLabel : public QWidget {
 public:
  explicit SubtitleLabel(QWidget* parent = nullptr);
  void setCaption(const QString& text);  // repaints only when the text changed
  const QString& caption() const { return caption_; }
  void setTextColor(const QColor& c);
  QColor textColor() const { return textColor_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString caption_;
  QColor textColor_ = Qt::white;
};
