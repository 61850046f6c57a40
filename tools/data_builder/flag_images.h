// The match's flag pictures: one bare TIM per flag number in SMLFLAGS
// (small, for the menus) and FLAGS (large, for the crowd's flags), drawn
// from stripes, bands, crosses and discs in made-up colour schemes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// The flag numbers: the database's teams use 0..95 (their nations), and
// the front end's flag sprites count 97, so 0..96 are made.
inline constexpr int kFlagNumbers = 97;
inline constexpr int kSmallFlagWidth = 32, kSmallFlagHeight = 20;
// The crowd's flags read texels 0..63 across and 1..47 down the large one.
inline constexpr int kLargeFlagWidth = 64, kLargeFlagHeight = 48;

// Flag n's colour (0xRRGGBB) at (fx, fy), each 0..1 across and down a
// picture `aspect` times as wide as high: the front end's flag sprites and
// badges show the same flags.
std::uint32_t FlagColourAt(int flag, float fx, float fy, float aspect);

Bytes SmallFlagTim(int flag);
Bytes LargeFlagTim(int flag);
std::vector<Bytes> SmallFlagArchiveMembers();
std::vector<Bytes> LargeFlagArchiveMembers();

}  // namespace data_builder
