#include "subtitle_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QFontInfo>
#include <QtMath>
#include <algorithm>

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
  // A subtitle's '&' is a character like any other ("Tom & Jerry").
  const StyledText styled = ParseMarkup(text.toStdString());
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
  linesChanged_ = true;
  update();
}

void SubtitleLabel::setTextScale(qreal scale) {
  if (!(scale > 0) || scale == textScale_) return;
  textScale_ = scale;
  update();
}

void SubtitleLabel::setTextColor(const QColor& c) {
  if (c == textColor_) return;
  textColor_ = c;
  update();
}

// The lines laid out at the given font, each wrapped at word boundaries
// within the label's width and centred; their total height.
qreal SubtitleLabel::LayOut(const QFont& font, std::vector<std::unique_ptr<QTextLayout>>& layouts) const {
  layouts.clear();
  const qreal leading = QFontMetricsF(font, this).leading();
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setAlignment(Qt::AlignHCenter);
  // Lines follow each other as in a plain text drawn by the painter: one
  // leading apart, each starting on a whole pixel, each centred on its own.
  qreal y = -leading;
  for (const Line& line : lines_) {
    auto layout = std::make_unique<QTextLayout>(line.Text, font, const_cast<SubtitleLabel*>(this));
    layout->setTextOption(option);
    layout->setFormats(line.Formats);
    layout->beginLayout();
    for (QTextLine textLine = layout->createLine(); textLine.isValid(); textLine = layout->createLine()) {
      textLine.setLineWidth(width());
      y = qCeil(y + leading);
      textLine.setPosition(QPointF(0, y));
      y += textLine.height();
    }
    layout->endLayout();
    layouts.push_back(std::move(layout));
  }
  return y;
}

void SubtitleLabel::Fit() {
  QFont font = this->font();
  if (!linesChanged_ && font == fittedFont_ && size() == fittedSize_ && textScale_ == fittedScale_) return;
  linesChanged_ = false;
  fittedFont_ = font;
  fittedSize_ = size();
  fittedScale_ = textScale_;
  // Lines that do not fit the label's height are drawn smaller, a pixel at a
  // time, down to a size that stays readable; below it they are cut.
  const int chosen = std::max(1, qRound(QFontInfo(font).pixelSize() * textScale_));
  if (chosen != QFontInfo(font).pixelSize()) font.setPixelSize(chosen);
  const int floor = std::min(chosen, kSmallestReadablePixels);
  for (int size = chosen;; --size) {
    if (size != chosen) font.setPixelSize(size);
    if (LayOut(font, layouts_) <= height() || size <= floor) break;
  }
}

void SubtitleLabel::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  painter.fillRect(e->rect(), Qt::black);
  painter.setPen(textColor_);
  Fit();
  for (const auto& layout : layouts_) layout->draw(&painter, QPointF(0, 0));
}
