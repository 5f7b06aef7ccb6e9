#include "subtitle_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QtMath>

#include "markup.h"

namespace {

QTextCharFormat FormatOf(const TextStyle& style) {
  QTextCharFormat format;
  if (style.Italic) format.setFontItalic(true);
  if (style.Bold) format.setFontWeight(QFont::Bold);
  if (style.Underline) format.setFontUnderline(true);
  if (style.StrikeOut) format.setFontStrikeOut(true);
  if (style.HasColor) format.setForeground(QColor(QRgb(style.Color)));
  return format;
}

bool IsPlain(const TextStyle& style) { return style == TextStyle(); }

}  // namespace

SubtitleLabel::SubtitleLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(false);
}

void SubtitleLabel::setCaption(const QString& text) {
  if (text == caption_) return;
  caption_ = text;
  StyledText styled = ParseMarkup(text.toStdString());
  ApplyMnemonics(styled);
  lines_.clear();
  lines_.reserve(styled.size());
  for (const StyledLine& runs : styled) {
    Line line;
    for (const StyledRun& run : runs) {
      const QString piece = QString::fromStdString(run.Text);
      if (!IsPlain(run.Style)) {
        line.Formats.append({static_cast<int>(line.Text.size()), static_cast<int>(piece.size()), FormatOf(run.Style)});
      }
      line.Text += piece;
    }
    lines_.push_back(std::move(line));
  }
  update();
}

void SubtitleLabel::setTextColor(const QColor& c) {
  if (c == textColor_) return;
  textColor_ = c;
  update();
}

void SubtitleLabel::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  painter.fillRect(e->rect(), Qt::black);
  painter.setPen(textColor_);
  const QFont base = font();
  const qreal leading = QFontMetricsF(base, this).leading();
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  // Lines follow each other as in a plain text drawn by the painter: one
  // leading apart, each starting on a whole pixel, each centred on its own.
  qreal y = -leading;
  for (const Line& line : lines_) {
    QTextLayout layout(line.Text, base, this);
    layout.setTextOption(option);
    layout.setFormats(line.Formats);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(0x01000000);
    y = qCeil(y + leading);
    textLine.setPosition(QPointF(0, y));
    layout.endLayout();
    layout.draw(&painter, QPointF((width() - textLine.horizontalAdvance()) / 2, 0));
    y += textLine.height();
    if (y >= height()) break;
  }
}
