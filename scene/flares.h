// The flares: point lights that burn where they were launched and throw up
// sparks.
#pragma once

#include <cstdint>

struct FlaresBlock {
  std::int32_t ActiveFlareCount = 0;  // 0..5
};
inline FlaresBlock Flares;

// Least forms until the flares are built: none is ever launched, so none
// burns and none is drawn.
void LaunchFlare(float x, float y, float z, std::uint32_t colour);
void UpdateFlares();
void DrawFlares();
