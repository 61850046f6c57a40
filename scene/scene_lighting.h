// The scene's lights: an ambient colour, at most one directional light and
// the flares' point lights, and the per-normal light table the lit groups
// read; the stadium's lights and the shadow matrices built from them.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/models.h"

inline constexpr int kSceneLightRecords = 7;  // ambient, the light, five flares
// The one-light path turns the light into at most this many matrices.
inline constexpr int kLightMatrixCache = 16;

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
  // The light's colour RestoreLightColour puts back.
  float saved_colour[3] = {kFullLight, kFullLight, kFullLight};
};
inline SceneLightsBlock SceneLights;

// Fills VertexLights with one colour per normal: the ambient alone (record
// count 1), ambient and the one light (count 2, light 1 enabled; the light
// turned once into each matrix a normal names), or every enabled light
// against the turned normal. A normal's matrix number outside 0..15 is fatal.
void LightVertices(const Matrix34* matrices, std::uint32_t normal_count,
                   const NormalRecord* normals, const SceneLightsBlock& lights);
// The same for a head: one matrix for every normal, the ambient and the
// enabled flags of SceneLights, the light's direction and colour from the
// figures' copy.
void LightVerticesSkinned(const Matrix34& matrix, std::uint32_t normal_count,
                          const NormalRecord* normals);

// The stadium's lights the session's weather set-up places: their count (a
// float: 1 in most weathers, 0 in fog, 4 under floodlights) and each light's
// position relative to the lit point, which is also its direction.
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
  // 1 for a light that casts shadows. A light at height 0, or straight
  // overhead, has no projection or rotation: the shadow drawers skip it.
  std::uint8_t CastsShadow[kStadiumLightLimit] = {};
  // The pitch's four corners at the light's height.
  float PitchCorners[4][3] = {};
};
inline StadiumLightsBlock StadiumLights;

// The lights taken from the pitch's corners, then both matrices of each of
// the ShadowLightCount first ones, the ground projections handed to the view
// set-up with their count. Match set-up, after the corners are placed and the
// weather has set the count.
void BuildShadowMatrices();
// Each frame: the ambient from the frame's ambient colour; with exactly one
// stadium light the light from its direction in full white, otherwise the
// ambient alone, raised by half.
void SetupSceneLights();
// Before the figures are drawn: the light in full white, its copy turned into
// camera space.
void SetupFigureLights();
// The ShadowLightCount stadium lights in use, at most kStadiumLightLimit.
std::int32_t StadiumLightsInUse();
