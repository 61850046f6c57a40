// The shadows objects cast on the pitch, one per stadium light: the ball's
// round one (an octagon fan) and the box shadows of the flag posts and the
// pitch-side objects (the silhouette of the bounding box along the light).
#pragma once

#include <cstdint>

#include "records/primitives.h"

struct Instance;

inline constexpr int kRoundShadowPoints = 8;
inline constexpr int kRoundShadowFanRecords = 6;

struct ObjectShadowsBlock {
  std::int16_t RoundShadowRadius = 40;  // the match start's radius
  // Vertices (0, 1, 2), (0, 2, 3) ... (0, 6, 7), every other field 0.
  PrimFST3 RoundShadowFan[kRoundShadowFanRecords] = {};
};
inline ObjectShadowsBlock ObjectShadows;

void SetupRoundShadowFan();
// The octagon under the instance, moved away from each light by its height
// (the move fading in below 100 units), drawn through hwfpSDrawFST3.
void DrawRoundShadow(const Instance& instance);
// The instance's box projected onto the ground along each light, drawn
// through hwfpDrawBoxShadow without the corner nearest the light.
void DrawBoxShadow(const Instance& instance);
