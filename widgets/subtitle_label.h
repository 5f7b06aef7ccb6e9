// The subtitle label: opaque background, text centred horizontally and drawn
// from the top edge; each line break starts a new line and a line longer than
// the label wraps at word boundaries; lines that do not fit the label's
// height are drawn smaller, down to a readable size; '&' is drawn as it is.
// The styling
// written in the text (subtitles/markup.h) is drawn over the label's font and
// colour, never shown as text.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <vector>

class SubtitleLabel : public QWidget {
 public:
  explicit SubtitleLabel(QWidget* parent = nullptr);
  // Reads the text's markup and repaints, only when the text changed.
  void setCaption(const QString& text);
  const QString& caption() const { return caption_; }
  void setTextColor(const QColor& c);
  // The text is drawn at the chosen font's size times scale (full screen
  // draws it larger on a taller screen); 1 at first.
  void setTextScale(qreal scale);
  qreal textScale() const { return textScale_; }
  QColor textColor() const { return textColor_; }

  // Text is drawn no smaller than this to fit (or at the chosen size, when
  // that is smaller).
  static constexpr int kSmallestReadablePixels = 12;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // One display line: its visible text and the styles of its pieces.
  struct Line {
    QString Text;
    QList<QTextLayout::FormatRange> Formats;
  };
  qreal LayOut(const QFont& font, std::vector<std::unique_ptr<QTextLayout>>& layouts) const;
  // Lays the lines out at the largest size that fits, unless the text, the
  // font, the scale and the size are those of the last layout.
  void Fit();

  QString caption_;
  std::vector<Line> lines_;
  // The last fitted layout and what it was made for.
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
  bool linesChanged_ = true;
  QFont fittedFont_;
  QSize fittedSize_;
  qreal fittedScale_ = 0;
  QColor textColor_ = Qt::white;
  qreal textScale_ = 1;
};
