// Colours written as text in subtitle markup.
#pragma once

#include <cstdint>
#include <string_view>

// The colour (0xRRGGBB) of a colour name of the web's list (any letter case),
// of "#RRGGBB" or "#RGB", or of six hex digits alone; false when text is none
// of these.
bool ParseColorText(std::string_view text, uint32_t& rgb);
