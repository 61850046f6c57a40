// The software renderer's colour tables of a match: lighting, gouraud and
// glow, by channel, in the display's layout; and the pitch texture frame the
// hardware pitch drawers read.
#pragma once

#include <cstdint>

inline constexpr int kLightLevels = 32;
inline constexpr int kChannelValues = 32;

struct ShadingTablesBlock {
  // [channel: red, green, blue][level][value]
  std::uint16_t Lighting[3][kLightLevels][kChannelValues] = {};
  std::uint16_t Gouraud[3][kLightLevels][kChannelValues] = {};
  std::uint16_t Glow[3][kChannelValues] = {};
  // Three points (x, y, z): the origin and the two texture axes of the pitch.
  float PitchTextureFrame[3][3] = {};
};
inline ShadingTablesBlock ShadingTables;
