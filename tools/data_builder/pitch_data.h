// The pitch's data: each stadium's light grid (SHADOW) and wear map (MUD),
// the five mown grass textures and the snowy one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// The light grid: u16 columns, u16 rows, then a light byte a point, row by
// row. Point (c, r) lies at x = -2048 + c x (28672 + 4096) / (columns - 1),
// z = -3072 + r x (18432 + 6144) / (rows - 1); the game multiplies the byte
// by 1.65, so 19 and above is full light.
inline constexpr int kLightGridColumns = 20, kLightGridRows = 14;
inline constexpr int kFullLight = 19;
// The wear map: u16 columns, u16 rows, then a wear byte a point over the
// same area.
inline constexpr int kWearMapSide = 16;

Bytes PitchLightGrid(int stadium);
Bytes PitchWearMap(int stadium);
// The SHADOW and MUD archives: each stadium's member where the stadium
// table names it.
std::vector<Bytes> ShadowArchiveMembers();
std::vector<Bytes> MudArchiveMembers();

// 8-bit 256 x 256 TIMs of 256 colours: patterns 0..4 are stripes along the
// pitch, stripes across it, checks, diagonal stripes and circles.
inline constexpr int kPitchPatterns = 5;
inline constexpr int kPitchTextureSide = 256;
Bytes PitchTexture(int pattern);
Bytes SnowPitchTexture();
// Where texture k lies in the program folder: pitch000.tim .. pitch004.tim,
// and snow.tim for k = kPitchPatterns.
std::string PitchTexturePath(int k);

// The pitch's files below `folder` as the game's pitch code reads them: each
// texture an 8-bit TIM of 256 x 256 pixels with a 256 x 1 palette, each
// SHADOW member a light grid of at least 2 x 2 and at most 1,000 points,
// whole. One fault a line, naming the file or member.
void CheckPitchData(const std::filesystem::path& folder, std::vector<std::string>& faults);

}  // namespace data_builder
