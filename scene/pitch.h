// The pitch: its dimensions, the per-stadium shade grid of stadium light,
// and the pitch texture of the match.
#pragma once

#include <cstdint>

#include "match/pitch_dimensions.h"

inline constexpr int kPitchGridLimit = 1000;
inline constexpr int kPitchGridColumnLimit = 40;
inline constexpr int kPitchTextureCount = 5;

struct PitchSceneBlock {
  std::uint32_t PitchShadeGrid[kPitchGridLimit] = {};
  std::uint32_t ShadedGrid[kPitchGridLimit] = {};
  std::int32_t grid_columns = 0, grid_rows = 0;
  std::int32_t stadium_kind = 0;
  // 0..4, one on at every match; lives for the program's run.
  std::int32_t PitchTextureCounter = 0;
  std::uint16_t PitchTextureBase = 0;  // texel 678 of the converted texture
};
inline PitchSceneBlock PitchScene;

// Stores the pitch's dimensions for the match engine.
void SetPitchDimensions();
// The stadium's light grid and its wear; the member is checked.
void BuildPitchShadeGrid(std::int32_t stadium, std::int32_t wear);
// The match's pitch texture; the file is checked.
void LoadPitchTextures();
// The pitch's light grid of a stadium: columns (at most 40) and rows, then a
// light byte a point; false when it is not sound or holds more than 1,000
// points.
bool CheckPitchLightGrid(const void* data, std::uint32_t size);
