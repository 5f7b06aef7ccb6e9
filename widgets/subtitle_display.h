// A subtitle display: an image (bitmap subtitles) under a label (text
// subtitles), both filling the display. The main window's strip and the
// full-screen overlay each hold one; SubtitleDisplays changes both at once.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

class ImageSurface;
class SubtitleLabel;

class SubtitleDisplay : public QWidget {
 public:
  // Where a picture goes in a display: its left edge from the display's
  // outer width and the picture's width.
  using Placement = int32_t (*)(int64_t outerWidth, int64_t pictureWidth);

  // The parts get these object names; the label starts with this caption in
  // the designed subtitle font.
  SubtitleDisplay(QWidget* parent, const QString& labelName, const QString& imageName, const QString& caption);

  // The label shown with this text, the image hidden.
  void ShowText(const QString& text);
  // The image shown with what was last drawn on it, the label hidden.
  void ShowImage();
  // The whole image painted black; no picture is shown any more.
  void ClearImage();
  // The picture copied unscaled onto the image, its top-left corner at
  // (left, 0); what falls outside the image's surface is cut off.
  void DrawPicture(const QImage& picture, int left);
  // The same, its left edge placed from OuterWidth(). The picture is kept
  // while it shows: when the display changes size (the overlay widens to
  // the screen in full screen), the image takes the new size and the
  // picture is drawn again, placed for the new width.
  void DrawPicture(const QImage& picture, Placement place);
  // The font and colour of the label's text.
  void SetFont(const QFont& font, const QColor& color);
  QFont Font() const;
  QColor TextColor() const;
  // A fresh, empty image at the display's current size, behind the label
  // and shown or hidden as the old one was; no picture is shown any more.
  void RenewImage();
  // The width that a picture is centred over: the outer width of the
  // window holding the display, its frame included.
  int OuterWidth() const;

  SubtitleLabel* Label() const { return label_; }
  ImageSurface* Image() const { return image_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QString imageName_;
  // The picture drawn by placement and how it was placed; null when none.
  QImage picture_;
  Placement place_ = nullptr;
  ImageSurface* image_ = nullptr;
  SubtitleLabel* label_ = nullptr;
};

// The strip's display and the overlay's: every subtitle is shown in both,
// the strip's first. Either may be missing (no overlay yet).
class SubtitleDisplays {
 public:
  using Placement = SubtitleDisplay::Placement;

  SubtitleDisplays(SubtitleDisplay* strip, SubtitleDisplay* overlay) : displays_{strip, overlay} {}
  void ShowText(const QString& text);
  void ShowImage();
  void ClearImage();
  void DrawPicture(const QImage& picture, Placement place);
  // The height of the taller of the images' surfaces (made now if need be):
  // nothing drawn below it shows.
  int TallestImage();
  void SetFont(const QFont& font, const QColor& color);

 private:
  template <typename Change>
  void Each(Change change) {
    for (SubtitleDisplay* d : displays_) {
      if (d) change(*d);
    }
  }
  SubtitleDisplay* displays_[2];
};
