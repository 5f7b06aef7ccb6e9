// The subtitle label: opaque background, text centred horizontally and drawn
// from the top edge, no word wrap, each line break starts a new line; a single
// '&' underlines the next character and "&&" shows one '&'. The styling
// written in the text (subtitles/markup.h) is drawn over the label's font and
// colour, never shown as text.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <vector>

class SubtitleLabel : public QWidget {
 public:
  explicit SubtitleLabel(QWidget* parent = nullptr);
  // Reads the text's markup and repaints, only when the text changed.
  void setCaption(const QString& text);
  const QString& caption() const { return caption_; }
  void setTextColor(const QColor& c);
  QColor textColor() const { return textColor_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // One display line: its visible text and the styles of its pieces.
  struct Line {
    QString Text;
    QList<QTextLayout::FormatRange> Formats;
  };
  QString caption_;
  std::vector<Line> lines_;
  QColor textColor_ = Qt::white;
};
