/*
 * Holds an ImageSurface under a SubtitleLabel, both sized to the display, and switches which one
 * shows. A picture drawn with a Placement is remembered along with it. When the display's size no
 * longer matches the surface, resizeEvent replaces the surface and draws that picture again for
 * the new outer width; ClearImage and RenewImage forget it. SubtitleDisplays passes each call to
 * whichever of its two displays exist, the strip's first.
 */
#include "subtitle_display.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "image_surface.h"
#include "subtitle_fonts.h"
#include "subtitle_label.h"

SubtitleDisplay::SubtitleDisplay(QWidget* parent, const QString& labelName, const QString& imageName,
                                 const QString& caption)
    : QWidget(parent), imageName_(imageName) {
  image_ = new ImageSurface(this);
  image_->setObjectName(imageName);
  label_ = new SubtitleLabel(this);
  label_->setObjectName(labelName);
  label_->setFont(DesignedSubtitleFont());
  label_->setTextColor(Qt::white);
  label_->setCaption(caption);
  image_->setGeometry(rect());
  label_->setGeometry(rect());
}

void SubtitleDisplay::ShowText(const QString& text) {
  label_->setVisible(true);
  image_->setVisible(false);
  label_->setCaption(text);
}

void SubtitleDisplay::ShowImage() {
  label_->setVisible(false);
  image_->setVisible(true);
}

void SubtitleDisplay::ClearImage() {
  picture_ = QImage();
  // Canvas makes the surface if none exists yet, so clearing also creates it at the current size.
  QPainter painter(&image_->Canvas());
  painter.fillRect(QRect(0, 0, image_->width(), image_->height()), Qt::black);
  painter.end();
  image_->update();
}

void SubtitleDisplay::DrawPicture(const QImage& picture, int left) {
  // A plain copy: nothing of what lies beneath shows through.
  QPainter painter(&image_->Canvas());
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(left, 0), picture);
  painter.end();
  image_->update();
}

void SubtitleDisplay::DrawPicture(const QImage& picture, Placement place) {
  picture_ = picture;
  place_ = place;
  // The left edge is worked out now from the current outer width; a later resize works it out
  // again from place_.
  DrawPicture(picture, place(OuterWidth(), picture.width()));
}

void SubtitleDisplay::SetFont(const QFont& font, const QColor& color) {
  label_->setFont(font);
  label_->setTextColor(color);
}

QFont SubtitleDisplay::Font() const { return label_->font(); }

QColor SubtitleDisplay::TextColor() const { return label_->textColor(); }

void SubtitleDisplay::RenewImage() {
  picture_ = QImage();
  // isHidden rather than isVisible, so the image's own state carries over even while the display
  // itself is hidden.
  const bool shown = !image_->isHidden();
  delete image_;
  image_ = new ImageSurface(this);
  image_->setObjectName(imageName_);
  image_->setGeometry(rect());
  // As the newest child, the new image would otherwise lie above the label and hide it.
  image_->stackUnder(label_);
  image_->setVisible(shown);
}

int SubtitleDisplay::OuterWidth() const { return window()->frameGeometry().width(); }

void SubtitleDisplay::resizeEvent(QResizeEvent*) {
  // Both parts fill the display; the label lies in front of the image.
  image_->setGeometry(rect());
  label_->setGeometry(rect());
  // A surface of an earlier size would cut off what is drawn beyond it and
  // leave the picture placed for the old width: the image takes the new
  // size and the picture showing is drawn again at once.
  if (!image_->HasCanvas() || image_->Canvas().size() == size()) return;
  // Copied first, since RenewImage empties picture_.
  const QImage picture = picture_;
  RenewImage();
  // A display that was never drawn by placement, or was cleared since, keeps the empty new
  // surface.
  if (!picture.isNull() && place_) DrawPicture(picture, place_);
}

void SubtitleDisplays::ShowText(const QString& text) {
  Each([&](SubtitleDisplay& d) { d.ShowText(text); });
}

void SubtitleDisplays::ShowImage() {
  Each([](SubtitleDisplay& d) { d.ShowImage(); });
}

void SubtitleDisplays::ClearImage() {
  Each([](SubtitleDisplay& d) { d.ClearImage(); });
}

void SubtitleDisplays::DrawPicture(const QImage& picture, Placement place) {
  Each([&](SubtitleDisplay& d) { d.DrawPicture(picture, place); });
}

int SubtitleDisplays::TallestImage() {
  int tallest = 0;
  Each([&](SubtitleDisplay& d) { tallest = std::max(tallest, d.Image()->Canvas().height()); });
  return tallest;
}

void SubtitleDisplays::SetFont(const QFont& font, const QColor& color) {
  Each([&](SubtitleDisplay& d) { d.SetFont(font, color); });
}
