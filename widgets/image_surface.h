// An image control with a drawing surface of its own: what is drawn on the
// surface stays and the widget repaints from it. The surface is made the
// first time it is asked for, at the widget's size at that moment, and keeps
// that size; drawing outside it is cut off.
#pragma once

#include <QImage>
#include <QWidget>

class ImageSurface : public QWidget {
 public:
  explicit ImageSurface(QWidget* parent = nullptr);
  // The surface, made on first use (32-bit RGB, black) at the current size.
  QImage& Canvas();
  bool HasCanvas() const { return !canvas_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage canvas_;
};
