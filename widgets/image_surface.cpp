/*
 * A widget that repaints from an image it owns and makes on first use; until that image exists,
 * paint events draw nothing.
 */
#include "image_surface.h"

#include <QPaintEvent>
#include <QPainter>

ImageSurface::ImageSurface(QWidget* parent) : QWidget(parent) {}

QImage& ImageSurface::Canvas() {
  if (canvas_.isNull()) {
    // A widget of zero size still gets a 1×1 image.
    canvas_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas_.fill(Qt::black);
  }
  return canvas_;
}

void ImageSurface::paintEvent(QPaintEvent* e) {
  if (canvas_.isNull()) return;  // empty: the parent shows through
  QPainter painter(this);
  painter.drawImage(e->rect().topLeft(), canvas_, e->rect());
}
