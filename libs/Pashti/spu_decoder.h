// Decodes one subpicture unit with FFmpeg's dvdsub decoder and keeps the
// palette picture it gives, with the part of it that is shown; the part is
// painted as blue, green, red, opacity pixels only when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bgra_picture.h"
#include "idx_header.h"

struct AVSubtitle;

namespace pashti {

// A unit whose display area is taller than maxRows is decoded with its
// area cut to that many rows (the rows below are never decoded).
void LimitAreaRows(std::vector<uint8_t>& spu, int maxRows);

class DecodedSpu {
 public:
  DecodedSpu();
  ~DecodedSpu();
  DecodedSpu(const DecodedSpu&) = delete;
  DecodedSpu& operator=(const DecodedSpu&) = delete;

  // header: the idx header lines for the decoder (HeaderForDecoder: their
  // "palette:" gives the colours). limit: the set's size, or the largest
  // area a unit can describe when the set gives none; of a picture larger
  // than that only its first columns and rows are shown. Each call uses a
  // decoder of its own, so a picture never depends on which picture was
  // decoded before it. False (and nothing kept) when the unit cannot be
  // decoded or has no visible pixel.
  bool Decode(const std::string& header, const std::vector<uint8_t>& spu, PictureSize limit);
  void Reset();

  // Place and size in the frame of the part shown.
  int Left() const { return picture_.left + box_.x; }
  int Top() const { return picture_.top + box_.y; }
  int Width() const { return box_.width; }
  int Height() const { return box_.height; }
  // Paints the part shown into out: Width() x Height() x 4 bytes.
  void PaintInto(uint8_t* out) const { PaintBox(picture_, box_, out); }

 private:
  struct Free {
    void operator()(AVSubtitle* sub) const;
  };
  std::unique_ptr<AVSubtitle, Free> decoded_;  // the decoder's palette picture
  IndexedPicture picture_;
  PictureBox box_;
};

}  // namespace pashti
