// The scene's lights: an ambient colour, at most one directional light and
// the flares' point lights, and the per-normal light table the lit groups
// read.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/view_setup.h"
#include "scene/models.h"

inline constexpr int kSceneLightRecords = 7;  // ambient, the light, five flares

struct LightRecord {
  float direction[3];  // words 0..2: a light's unit direction
  float words3_5[3];
  float triple[3];     // words 6..8: record 0's ambient; a light's second colour
  float colour[3];     // words 9..11
  float words12_15[4];
  std::uint32_t enabled;  // word 16: record 0's in-use flag
};
static_assert(sizeof(LightRecord) == 17 * 4);

struct SceneLightsBlock {
  std::uint32_t record_count = 1;  // 1 ambient only, 2 with the light
  LightRecord records[kSceneLightRecords] = {};
  LightRecord figure_copy[2] = {};  // the figures' copy, light in camera space
};
inline SceneLightsBlock SceneLights;

// Fills VertexLights with one colour per normal.
void LightVertices(const Matrix34* matrices, std::uint32_t normal_count,
                   const NormalRecord* normals, const SceneLightsBlock& lights);

// The stadium's lights the session's weather set-up places: their count (a
// float: 1 in most weathers, 0 in some) and each light's position relative to
// the lit point, which is also its direction.
inline constexpr int kStadiumLightLimit = 4;
static_assert(kStadiumLightLimit == kShadowMatrixLimit);

struct StadiumLightPosition {
  std::int32_t x, y, z, pad;
};

struct StadiumLightsBlock {
  float ShadowLightCount = 0;
  StadiumLightPosition lights[kStadiumLightLimit] = {};
  std::int32_t LightHeight = 0;  // the height word of the weather's light
  // Per light: the ground projection along it, and the rotation that turns
  // it onto the third axis.
  Matrix34 ShadowMatrices[kStadiumLightLimit] = {};
  Matrix34 LightSpaceMatrices[kStadiumLightLimit] = {};
  // The pitch's four corners at the light's height.
  float PitchCorners[4][3] = {};
};
inline StadiumLightsBlock StadiumLights;

void BuildShadowMatrices();
void SetupSceneLights();
