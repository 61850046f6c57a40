// The 8-bit display mode's palette: 189 colours chosen from those the
// match's TIMs use, most used first, and the table that maps every TIM
// colour to its nearest palette entry.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/tim_list.h"

struct PaletteQuantisationBlock {
  // 32768 entries from QuantisePalette to the end of the packing; the low
  // byte is the palette index of a 15-bit colour.
  std::vector<std::uint16_t> ColourLookup15;
};
inline PaletteQuantisationBlock PaletteQuantisation;

void QuantisePalette(const TimInfo* list, std::int32_t count, std::int32_t palette_size,
                     std::int32_t max_chosen, std::uint16_t* palette);
