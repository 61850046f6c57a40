// The glow record of one lit object as the renderer's glow slot reads it:
// the object's own words, then the numbers of up to ten projected vertices,
// then five floats for each of them, the first the glow's size (drawn when
// positive).
#pragma once

#include <cstdint>

inline constexpr int kGlowPointCount = 10;
inline constexpr int kGlowValuesPerPoint = 5;

struct GlowPoints {
  std::int32_t words[12];                    // the owner's
  std::int32_t vertices[kGlowPointCount];    // from word 12
  float values[kGlowPointCount][kGlowValuesPerPoint];  // from word 22; [i][0] the size
};
static_assert(sizeof(GlowPoints) == (22 + kGlowPointCount * kGlowValuesPerPoint) * 4);
