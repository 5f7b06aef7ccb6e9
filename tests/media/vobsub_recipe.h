// Description of an idx/sub bitmap subtitle set for the test generator.
// Every field maps onto one thing written into the .idx or the .sub, so a
// test can state exactly what the decoder must give back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::media {

// One subpicture (SPU). Times of the display control sequence are SPU dates:
// units of 1024/90000 s counted from the idx timestamp.
struct VobSubPicture {
  int64_t timestampMs = 0;           // idx "timestamp:" of the packet
  uint16_t startDate = 0;            // date of the start command
  std::optional<uint16_t> stopDate;  // date of the stop command; none: no stop command
  bool forced = false;               // forced start command (0x00) instead of 0x01
  bool withColors = true;            // write the colour command
  bool withAlpha = true;             // write the contrast command
  int x = 0, y = 0;                  // top-left of the display area
  int width = 0, height = 0;         // display area size
  std::vector<uint8_t> indices;      // width * height values 0..3, rows top to bottom
  std::array<uint8_t, 4> colors{0, 1, 2, 3};   // palette entry (0..15) of each index
  std::array<uint8_t, 4> alpha{0, 15, 15, 15}; // opacity (0..15) of each index
};

struct VobSubLanguage {
  std::string id = "en";  // "id:" code
  int index = 0;          // "index:" number, also the SPU substream 0x20 + index
  std::string alt;        // "alt:" name; empty: no alt line
  std::vector<VobSubPicture> pictures;
};

struct VobSubRecipe {
  int width = 720;
  int height = 576;
  std::array<uint32_t, 16> palette{};  // 0xRRGGBB
  bool forcedSubsOnly = false;         // "forced subs: ON"
  std::vector<VobSubLanguage> languages;
};

}  // namespace qv::media
