#include "mpeg_ps_writer.h"

#include <algorithm>

namespace qv::media {
namespace {

// Packs fields of any bit width, most significant bit first.
class BitWriter {
 public:
  void Put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      acc_ = static_cast<uint8_t>((acc_ << 1) | ((value >> i) & 1));
      if (++count_ == 8) {
        bytes_.push_back(acc_);
        acc_ = 0;
        count_ = 0;
      }
    }
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint8_t acc_ = 0;
  int count_ = 0;
};

void AppendStartCode(std::vector<uint8_t>& out, uint8_t code) {
  out.insert(out.end(), {0x00, 0x00, 0x01, code});
}

// A 33-bit clock value as the pack header and the PES header both carry it:
// bits 32-30, 29-15 and 14-0, each followed by a marker bit.
void PutTimestamp(BitWriter& w, uint64_t t) {
  w.Put(t >> 30, 3);
  w.Put(1, 1);
  w.Put(t >> 15, 15);
  w.Put(1, 1);
  w.Put(t, 15);
  w.Put(1, 1);
}

// MPEG-2 pack header: system clock reference, mux rate, no stuffing.
void AppendPackHeader(std::vector<uint8_t>& out, uint64_t scr) {
  AppendStartCode(out, 0xBA);
  BitWriter w;
  w.Put(0b01, 2);
  PutTimestamp(w, scr);
  w.Put(0, 9);  // SCR extension
  w.Put(1, 1);
  w.Put(25200, 22);  // mux rate in units of 50 bytes/s
  w.Put(0b11, 2);
  w.Put(0b11111, 5);
  w.Put(0, 3);  // no pack stuffing
  out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
}

std::vector<uint8_t> EncodePts(uint64_t pts) {
  BitWriter w;
  w.Put(0b0010, 4);
  PutTimestamp(w, pts);
  return w.Bytes();
}

constexpr int kPackHeaderSize = 14;
constexpr int kPesFixedSize = 6 + 3 + 1;  // start code + length, flags + header length, substream id

}  // namespace

void AppendSpuPacks(std::vector<uint8_t>& out, const std::vector<uint8_t>& spu, int streamIndex,
                    int64_t ptsMs) {
  const uint64_t clock = static_cast<uint64_t>(ptsMs < 0 ? 0 : ptsMs) * 90;
  size_t done = 0;
  bool first = true;
  do {
    const std::vector<uint8_t> pts = first ? EncodePts(clock) : std::vector<uint8_t>{};
    const size_t room = kPackSize - kPackHeaderSize - kPesFixedSize - pts.size();
    const size_t payload = std::min(room, spu.size() - done);
    const size_t gap = room - payload;
    // A gap too small for a padding packet goes into the PES header as stuffing.
    const size_t stuffing = gap < 6 ? gap : 0;
    const size_t padding = gap < 6 ? 0 : gap;

    AppendPackHeader(out, clock);
    AppendStartCode(out, 0xBD);
    const size_t pesLength = 3 + pts.size() + stuffing + 1 + payload;
    out.push_back(static_cast<uint8_t>(pesLength >> 8));
    out.push_back(static_cast<uint8_t>(pesLength));
    out.push_back(0x81);                      // MPEG-2 marker bits, original
    out.push_back(first ? 0x80 : 0x00);       // PTS present on the first packet only
    out.push_back(static_cast<uint8_t>(pts.size() + stuffing));
    out.insert(out.end(), pts.begin(), pts.end());
    out.insert(out.end(), stuffing, 0xFF);
    out.push_back(static_cast<uint8_t>(0x20 + streamIndex));
    out.insert(out.end(), spu.begin() + static_cast<std::ptrdiff_t>(done),
               spu.begin() + static_cast<std::ptrdiff_t>(done + payload));
    if (padding > 0) {
      AppendStartCode(out, 0xBE);
      const size_t padLength = padding - 6;
      out.push_back(static_cast<uint8_t>(padLength >> 8));
      out.push_back(static_cast<uint8_t>(padLength));
      out.insert(out.end(), padLength, 0xFF);
    }
    done += payload;
    first = false;
  } while (done < spu.size());
}

}  // namespace qv::media
