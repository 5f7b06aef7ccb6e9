/*
 * Encodes one DVD subpicture unit from a picture's 2-bit pixel indices. Each row goes through
 * EncodeRleLine, which turns runs of equal indices into nibble codes with PutRun and NibbleWriter.
 * EncodeSpu puts the even rows (top field) first and the odd rows (bottom field) after them. It
 * then appends a start control sequence, which may point on to a stop sequence. The 4-byte header
 * holding the total size and the first sequence offset is reserved first and filled in last,
 * because both values are known only once everything else is written.
 */
#include "spu_encoder.h"

#include <stdexcept>

namespace qv::media {
namespace {

// Collects 4-bit nibbles most significant first.
class NibbleWriter {
 public:
  // Keeps a reference to out, so the vector must outlive the writer. high_ starts true, so the
  // first Put always pushes a fresh byte before any later Put ORs into out_.back().
  explicit NibbleWriter(std::vector<uint8_t>& out) : out_(out) {}
  // A high nibble pushes a new byte with its low half zero, and a low nibble ORs into that byte.
  // For example Put(0x3) then Put(0xA) gives 0x3A. The shift drops any bits above 4 on the high
  // side, and the mask drops them on the low side.
  void Put(uint8_t nibble) {
    if (high_) {
      out_.push_back(static_cast<uint8_t>(nibble << 4));
    } else {
      out_.back() |= nibble & 0x0F;
    }
    high_ = !high_;
  }
  // A code of n nibbles holding value.
  void PutCode(unsigned value, int nibbles) {
    // Emits the lowest nibbles*4 bits of value, most significant nibble first. For example
    // PutCode(0x123, 3) writes 1, 2, 3, and PutCode(0x1, 4) writes 0, 0, 0, 1, which keeps the
    // leading zero nibbles the code length needs.
    for (int i = nibbles - 1; i >= 0; --i) Put(static_cast<uint8_t>((value >> (4 * i)) & 0x0F));
  }

 private:
  std::vector<uint8_t>& out_;
  bool high_ = true;
};

// One run of 1..255 pixels of a colour: 4, 8, 12 or 16 bits by length.
void PutRun(NibbleWriter& w, int length, uint8_t color) {
  // The code is the length shifted left by 2 with the colour in the low bits. The nibble count is
  // the smallest one that holds the code. For example length 5, colour 2 gives 0x16 in 2 nibbles
  // (1, 6), and length 255, colour 3 gives 0x3FF in 4 nibbles (0, 3, F, F).
  const unsigned code = (static_cast<unsigned>(length) << 2) | (color & 3u);
  const int nibbles = length < 4 ? 1 : length < 16 ? 2 : length < 64 ? 3 : 4;
  w.PutCode(code, nibbles);
}

// Appends the low 16 bits of v in big-endian order. Higher bits are dropped.
void PutU16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// Overwrites two bytes in place, so at + 1 must already exist in out.
void SetU16(std::vector<uint8_t>& out, size_t at, unsigned v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}

}  // namespace

// Only the low two bits of each pixel count, both for choosing a colour and for ending a run. A
// width of zero or less yields an empty vector.
std::vector<uint8_t> EncodeRleLine(const uint8_t* pixels, int width) {
  std::vector<uint8_t> out;
  NibbleWriter w(out);
  int x = 0;
  while (x < width) {
    const uint8_t color = pixels[x] & 3;
    int run = 1;
    while (x + run < width && (pixels[x + run] & 3) == color) ++run;
    // A long run that reaches the end of the line uses the "rest of line"
    // code; shorter ones are written out, split into pieces of 255 at most.
    if (x + run == width && run >= 16) {
      // Writes a code whose length bits are zero: four nibbles 0, 0, 0, colour. For example a run
      // of 20 pixels of colour 1 that ends the line becomes 0x0001 rather than its 3-nibble length
      // code 0x51.
      w.PutCode(color, 4);
      x += run;
      break;
    }
    // A run that does not end the line, or is shorter than 16, is split into pieces. For example
    // 300 pixels become a 255-pixel piece and a 45-pixel piece.
    int left = run;
    while (left > 0) {
      const int piece = left > 255 ? 255 : left;
      PutRun(w, piece, color);
      left -= piece;
    }
    x += run;
  }
  return out;  // a trailing half byte is already zero: the line is byte-aligned
}

// Checks the index count against width * height before any encoding, so every row pointer handed
// to EncodeRleLine stays inside indices.
std::vector<uint8_t> EncodeSpu(const VobSubPicture& p) {
  if (p.width < 0 || p.height < 0 ||
      p.indices.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height)) {
    throw std::invalid_argument("picture indices do not match its size");
  }
  std::vector<uint8_t> spu(4, 0);  // size and control-sequence offset, set below

  // Encodes rows firstRow, firstRow + 2, ... and returns the field's byte offset from the SPU
  // start. With height 5 the top field holds rows 0, 2, 4 and the bottom field rows 1, 3. With
  // height 1 the bottom field is empty, and its offset equals the start of the control sequence.
  auto field = [&](int firstRow) {
    const size_t start = spu.size();
    for (int row = firstRow; row < p.height; row += 2) {
      const auto line = EncodeRleLine(p.indices.data() + static_cast<size_t>(row) * p.width, p.width);
      spu.insert(spu.end(), line.begin(), line.end());
    }
    return start;
  };
  const size_t topField = field(0);
  const size_t bottomField = field(1);

  // The first control sequence starts with its date, then a 2-byte offset of the next sequence.
  // That offset stays 0 here and is patched once it is known whether a stop sequence follows.
  const size_t firstSequence = spu.size();
  PutU16(spu, p.startDate);
  const size_t nextOffsetAt = spu.size();
  PutU16(spu, 0);
  spu.push_back(p.forced ? 0x00 : 0x01);
  if (p.withColors) {
    spu.push_back(0x03);
    // Index 3's colour goes in the high nibble of the first byte and index 0's in the low nibble
    // of the second. For example colours {1, 2, 3, 4} give bytes 0x43, 0x21.
    spu.push_back(static_cast<uint8_t>((p.colors[3] << 4) | (p.colors[2] & 0x0F)));
    spu.push_back(static_cast<uint8_t>((p.colors[1] << 4) | (p.colors[0] & 0x0F)));
  }
  if (p.withAlpha) {
    spu.push_back(0x04);
    spu.push_back(static_cast<uint8_t>((p.alpha[3] << 4) | (p.alpha[2] & 0x0F)));
    spu.push_back(static_cast<uint8_t>((p.alpha[1] << 4) | (p.alpha[0] & 0x0F)));
  }
  // Display area, inclusive corners, 12 bits each.
  const unsigned x1 = static_cast<unsigned>(p.x);
  // The corners are inclusive, so x 10 with width 100 gives x2 = 109.
  const unsigned x2 = static_cast<unsigned>(p.x + p.width - 1);
  const unsigned y1 = static_cast<unsigned>(p.y);
  const unsigned y2 = static_cast<unsigned>(p.y + p.height - 1);
  spu.push_back(0x05);
  // Two 12-bit values are packed into three bytes. For example x1 = 0x123 and x2 = 0x456 give
  // 0x12, 0x34, 0x56.
  spu.push_back(static_cast<uint8_t>(x1 >> 4));
  spu.push_back(static_cast<uint8_t>(((x1 & 0x0F) << 4) | ((x2 >> 8) & 0x0F)));
  spu.push_back(static_cast<uint8_t>(x2));
  spu.push_back(static_cast<uint8_t>(y1 >> 4));
  spu.push_back(static_cast<uint8_t>(((y1 & 0x0F) << 4) | ((y2 >> 8) & 0x0F)));
  spu.push_back(static_cast<uint8_t>(y2));
  spu.push_back(0x06);
  // The field offsets count from the SPU start, because spu began with the 4 header bytes.
  PutU16(spu, static_cast<unsigned>(topField));
  PutU16(spu, static_cast<unsigned>(bottomField));
  spu.push_back(0xFF);

  // Without a stop date, the first sequence's next offset points at the sequence itself, which
  // marks it as the last one.
  size_t lastSequence = firstSequence;
  if (p.stopDate) {
    lastSequence = spu.size();
    PutU16(spu, *p.stopDate);
    // The stop sequence's next offset also points at itself, so the chain ends there.
    PutU16(spu, static_cast<unsigned>(lastSequence));
    spu.push_back(0x02);
    spu.push_back(0xFF);
  }
  // The size is checked before the header is written, because the size and offsets are stored in
  // 16 bits.
  if (spu.size() > 0xFFFF) throw std::invalid_argument("subpicture exceeds 65535 bytes");
  SetU16(spu, nextOffsetAt, static_cast<unsigned>(lastSequence));
  SetU16(spu, 0, static_cast<unsigned>(spu.size()));
  SetU16(spu, 2, static_cast<unsigned>(firstSequence));
  return spu;
}

}  // namespace qv::media
