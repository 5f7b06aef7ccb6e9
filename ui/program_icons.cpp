/*
 * Draws the toolbar pictures and the program icon with QPainter rather than loading image files.
 * ToolbarPicture gives each call a fresh antialiased painter on a transparent 20x20 pixmap and
 * picks one drawing routine by index. ProgramIconImage paints a film frame in 64-unit coordinates
 * scaled to the requested size, and ProgramIcon gathers it at four sizes. Coordinates ending in .5
 * put 1-pixel outlines on pixel centres so they stay sharp.
 */
#include "program_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
const QColor kInk(40, 40, 48);
const QColor kGreen(30, 140, 60);
const QColor kBlue(40, 90, 180);

void DrawOpenFile(QPainter& p) {
  p.setPen(QPen(QColor(140, 100, 20), 1));
  p.setBrush(QColor(240, 200, 90));
  p.drawRect(QRectF(2.5, 5.5, 15, 11));
  p.setBrush(QColor(250, 220, 120));
  // The lighter front flap is drawn after the folder's back so it covers the lower part of it.
  p.drawPolygon(QPolygonF({{2.5, 16.5}, {5.5, 9.5}, {19.5, 9.5}, {17.5, 16.5}}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(140, 100, 20));
  p.drawRect(QRectF(3, 4, 5, 2));
}

void DrawPlay(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({{5, 3}, {17, 10}, {5, 17}}));
}

void DrawPause(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawRect(QRectF(5, 4, 4, 12));
  p.drawRect(QRectF(11, 4, 4, 12));
}

void DrawStop(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 40, 40));
  p.drawRect(QRectF(5, 5, 10, 10));
}

void DrawLoadSubtitle(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 2.5, 13, 15));
  p.setPen(QPen(QColor(90, 90, 100), 1));
  // Draws three text lines at y 6.5, 9.5 and 12.5; y 15 is past 14 and stops the loop.
  for (int y = 6; y <= 14; y += 3) p.drawLine(QPointF(6, y + 0.5), QPointF(14, y + 0.5));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  // A green arrow pointing down, drawn last so it lies over the page's lower right corner.
  p.drawPolygon(QPolygonF({{12, 13}, {19, 13}, {15.5, 19}}));
}

void DrawSubtitleFont(QPainter& p) {
  QFont f("Arial");
  f.setPixelSize(16);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kInk);
  p.drawText(QRectF(0, 0, 14, 18), Qt::AlignCenter, "A");
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(kBlue);
  // A smaller blue "a" overlapping the lower right of the large "A".
  p.drawText(QRectF(9, 6, 11, 14), Qt::AlignCenter, "a");
}

// A movie frame of the given size with a strip under it.
void DrawFrame(QPainter& p, QRectF frame) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(110, 160, 220));
  p.drawRect(frame);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // The black band, 2.5 high, runs along the inside of the frame's bottom edge.
  p.drawRect(QRectF(frame.left() + 0.5, frame.bottom() - 2.5, frame.width() - 0.5, 2.5));
}

// The two size pictures differ only in frame size: 7x6 for origin size, 15x12 for double size.
void DrawOriginSize(QPainter& p) { DrawFrame(p, QRectF(6.5, 7.5, 7, 6)); }
void DrawDoubleSize(QPainter& p) { DrawFrame(p, QRectF(2.5, 4.5, 15, 12)); }

void DrawFullScreen(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(Qt::NoBrush);
  // a and b are the near and far edges of the corner square and l is the arm length; each polyline
  // draws one L-shaped corner.
  const qreal a = 2, b = 18, l = 5;
  p.drawPolyline(QPolygonF({{a, a + l}, {a, a}, {a + l, a}}));
  p.drawPolyline(QPolygonF({{b - l, a}, {b, a}, {b, a + l}}));
  p.drawPolyline(QPolygonF({{a, b - l}, {a, b}, {a + l, b}}));
  p.drawPolyline(QPolygonF({{b - l, b}, {b, b}, {b, b - l}}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 160, 220));
  p.drawRect(QRectF(6, 6, 8, 8));
}
}  // namespace

// An index outside 0..8 falls to default and returns a blank transparent pixmap.
QPixmap ToolbarPicture(int index) {
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0: DrawOpenFile(p); break;
    case 1: DrawPlay(p); break;
    case 2: DrawPause(p); break;
    case 3: DrawStop(p); break;
    case 4: DrawLoadSubtitle(p); break;
    case 5: DrawSubtitleFont(p); break;
    case 6: DrawOriginSize(p); break;
    case 7: DrawDoubleSize(p); break;
    case 8: DrawFullScreen(p); break;
    default: break;
  }
  return pixmap;
}

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // At size 16 the factor is 0.25, so the 56x52 rounded frame below becomes 14x13 pixels.
  p.scale(size / 64.0, size / 64.0);
  // A film frame with perforations and a subtitle line under the picture.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 36));
  p.drawRoundedRect(QRectF(4, 6, 56, 52), 6, 6);
  p.setBrush(QColor(220, 220, 220));
  // y takes 10, 20, 30, 40 and 50, giving five perforations on each side.
  for (int y = 10; y < 54; y += 10) {
    p.drawRect(QRectF(7, y, 4, 5));
    p.drawRect(QRectF(53, y, 4, 5));
  }
  p.setBrush(QColor(90, 150, 220));
  p.drawRect(QRectF(15, 11, 34, 28));
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(19, 45, 26, 4));
  // Painting is ended before the image is returned, so it is no longer in use by the painter.
  p.end();
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  // The icon holds the picture at 16, 32, 48 and 64 pixels.
  for (int size : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}
