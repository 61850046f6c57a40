// Colour conversion between the TIM layout of the data and the display's:
// the per-TIM colour tables, the 8-bit palette's fixed entries and nearest
// colour, the preparation of a model's records once its TIMs are packed,
// and the pitch's shade colours.
#pragma once

#include <cstdint>

#include "records/primitives.h"

inline constexpr int kPitchShadeColours = 6;

struct ColourTablesBlock {
  std::uint16_t PitchShadeColours[kPitchShadeColours] = {};
  std::int32_t PitchShadeCount = 0;
  // The 8-bit palette's entries in use, and the switch that makes its
  // second fixed entry 32232 (8192 while clear).
  std::int32_t UsedPaletteEntries = 0;
  std::int32_t SecondEntryBright = 1;
};
inline ColourTablesBlock ColourTables;

// A TIM colour in the display layout of `pixel_format` (15: 5:5:5, 16:
// 5:6:5 with green's lowest bit clear; the 8-bit mode keeps the TIM colour).
std::uint16_t TimColourToDisplay(std::uint16_t colour, std::int32_t pixel_format);

void BuildClutTable(std::int32_t tim);
void BuildAllClutTables();
void ConvertTimCluts();
void SetFixedPaletteEntries();
std::int32_t FindNearestPaletteColour(const std::uint16_t* colour);
// Prepares a model's records for the display once its TIMs are packed.
void ConvertModelColours(PrimitiveBlock& block);
void ConvertStadiumColours(PrimitiveBlock& block);
void RemapStadiumTims(PrimitiveBlock& block, std::uint32_t first_tim);
void ShadePitchColours();
// Weathers 4 and 9 in the 15- and 16-bit modes: every channel half way to
// its maximum.
void LightenPaletteForWeather(std::uint16_t* colours, std::int32_t count);
// The same for a kit's colours, the transparent colour 0 left as it is.
void LightenKitPaletteForWeather(std::uint16_t* colours, std::int32_t count);
// The weather code of the match settings in force (0 without settings).
std::int32_t MatchWeatherCode();
