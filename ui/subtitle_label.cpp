/*
 * Draws the caption itself: each change of text or colour schedules one repaint, and each paint
 * fills black before drawing the caption with its line breaks made into line feeds.
 */
#include "subtitle_label.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
// Each line break (CR LF, a lone CR or a lone LF) starts a new line.
QString WithLineFeeds(const QString& text) {
  QString out = text;
  // CR LF must be replaced first, because replacing lone CRs before it would turn each CR LF into
  // two line feeds and an empty line.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}
}  // namespace

SubtitleLabel::SubtitleLabel(QWidget* parent) : QWidget(parent) {
  // The window is opaque because paintEvent fills every exposed rect, so Qt need not clear it
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(false);
}

void SubtitleLabel::setCaption(const QString& text) {
  if (text == caption_) return;
  caption_ = text;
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
  painter.setFont(font());
  painter.setPen(textColor_);
  painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, WithLineFeeds(caption_));
}
