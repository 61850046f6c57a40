// The pitch: its dimensions, the per-stadium shade grid of stadium light,
// and the pitch texture of the match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "match/pitch_dimensions.h"

inline constexpr int kPitchGridLimit = 1000;
inline constexpr int kPitchTextureCount = 5;
// The ground beyond the pitch that the horizon is found from: the pitch
// widened by this much on each side.
inline constexpr float kHorizonMarginX = 5120;
inline constexpr float kHorizonMarginZ = 4096;

struct PitchSceneBlock {
  std::uint32_t PitchShadeGrid[kPitchGridLimit] = {};
  // After the wear and the smoothing: what the pitch drawers read.
  std::uint32_t ShadedGrid[kPitchGridLimit] = {};
  // Columns and rows of the grid (the drawers take one less of each), and
  // the distance between its points; point (c, r) lies at
  // (-2048 + c x cell_width, -3072 + r x cell_depth).
  std::int32_t grid_columns = 0, grid_rows = 0;
  float cell_width = 0, cell_depth = 0;
  std::int32_t stadium_kind = 0;
  // 0..4, one on at every match; lives for the program's run.
  std::int32_t PitchTextureCounter = 0;
  std::uint16_t PitchTextureBase = 0;  // texel 678 of the converted texture
  // The heights of the four horizon corner points, chosen by the stadium at
  // every match set-up.
  float HorizonCornerHeights[4] = {};
  // The four ground corners (x, y, z; y = 0) the horizon row is found from,
  // set with the pitch's dimensions.
  float HorizonCorners[4][3] = {};
};
inline PitchSceneBlock PitchScene;

// The pitch texture: 256 x 256 texels in the display's layout (the TIM
// layout in the 8-bit mode), then its 7 reduced levels down to 2 x 2, in one
// block of 174,794 bytes.
inline constexpr int kPitchTextureSide = 256;
inline constexpr int kPitchTextureLevels = 8;
inline constexpr std::size_t kPitchTextureBytes = 174794;
inline constexpr int kShadowColourCount = 65536;

// Where level k (side 256 >> k) starts in the block, in texels.
constexpr std::size_t PitchLevelStart(int level) {
  std::size_t start = 0;
  for (int k = 0; k < level; ++k) {
    const auto side = static_cast<std::size_t>(kPitchTextureSide >> k);
    start += side * side;
  }
  return start;
}

// The pitch spans read the texel after the one a pair starts at: every
// level has one more texel after its last inside the block (the next
// level's first, and for the last level the block's spare room).
constexpr bool EveryPitchLevelHasSlack() {
  for (int k = 0; k < kPitchTextureLevels; ++k) {
    const auto side = static_cast<std::size_t>(kPitchTextureSide >> k);
    if ((PitchLevelStart(k) + side * side + 1) * 2 > kPitchTextureBytes) return false;
  }
  return true;
}
static_assert(EveryPitchLevelHasSlack());

struct PitchTexturesBlock {
  std::uint16_t PitchTexture[kPitchTextureBytes / 2] = {};
  // The colour a shadow turns each 16-bit colour into: the software
  // shadows' shade table.
  std::uint16_t ShadeTable[kShadowColourCount] = {};
  // Each channel c of a shadowed colour loses c / ShadowDivisor: 2, 5 or 3
  // by the weather, written by the weather set-up.
  std::int32_t ShadowDivisor = 2;
};
inline PitchTexturesBlock PitchTextures;

inline const std::uint16_t* PitchLevel(int level) {
  return PitchTextures.PitchTexture + PitchLevelStart(level);
}

// Stores the pitch's dimensions for the match engine (the small pitch while
// the engine's five-a-side flag is set) and the horizon corners.
void SetPitchDimensions();
// The stadium's light grid and, with `wear`, its wear; the member is
// checked (PitchLightGridFault), one that is not sound is fatal.
void BuildPitchShadeGrid(std::int32_t stadium, std::int32_t wear);
// The plain grid's colour nearest to (x, z); positions outside the grid take
// its nearest edge point.
std::uint32_t GetPitchShadeAt(float x, float z);
// The match's pitch texture and its levels (bound to the software pitch
// spans), the marking fade (the floor's PitchShadeRamp), the pitch shade
// colours and the shade table (published to the software shadows); the file
// is checked (PitchTimFault), one that is not sound is fatal.
void LoadPitchTextures();
// The pitch's light grid of a stadium: u16 columns, u16 rows (at least 2
// each), then a light byte a point, row by row. What is wrong with one, or
// null when it is sound: too few columns or rows, more than 1,000 points,
// or fewer light bytes than points.
const char* PitchLightGridFault(const void* data, std::uint32_t size);
// A pitch texture file: an 8-bit TIM whose palette is 256 x 1 colours and
// whose pixels are 256 x 256, both blocks inside the file. What is wrong
// with one, or null when it is sound.
const char* PitchTimFault(const void* file, std::uint32_t size);
