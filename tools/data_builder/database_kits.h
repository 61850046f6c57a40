// The colours of every kit: the one place both the kit colour file CLASH.BIN
// and the kit pictures are made from. Kit n (0..523) is the home kit of team
// file record n, kit 600 + n its away kit; 524..599 belong to no team.
#pragma once

#include <cstdint>

#include "database/database_records.h"

namespace data_builder {

struct KitRgb {
  std::uint8_t r, g, b;
};

enum class KitPattern : std::uint8_t { Plain, Trim, Sleeves, Pinstripes, Sash };

struct KitDesign {
  KitRgb main;
  KitRgb second;
  KitPattern pattern;
  std::uint8_t main_area;    // share of the kit in the main colour, 0..255
  std::uint8_t second_area;  // share in the second colour
};

// The design of kit number 0..1123.
const KitDesign& KitDesignOf(int kit);
// The CLASH.BIN record of a design: both colours as hue / saturation / value
// on a 256-step hue circle, with their areas.
KitColours KitColoursOf(const KitDesign& design);
void RgbToHsv(KitRgb rgb, std::uint8_t& hue, std::uint8_t& saturation, std::uint8_t& value);

}  // namespace data_builder
