// The pitch's white lines: flat quads on the ground built from the pitch's
// dimensions once a match, drawn every frame over the pitch.
#pragma once

#include <cstdint>

#include "records/primitives.h"
#include "scene/models.h"

inline constexpr int kMarkingPointCount = 27;
inline constexpr int kMarkingQuadPoints = 216;
inline constexpr int kStraightMarkingQuads = 22;
inline constexpr int kArcPointsStart = 88;
inline constexpr int kGoalMouthPointsStart = 208;
// Lines are 32 units wide.
inline constexpr float kMarkingHalfWidth = 16;
// The software path draws nothing nearer than this to the eye.
inline constexpr float kMarkingNearDepth = 512.0f;

// A ground point of the marking table: x, (0), z, (0).
struct MarkingPoint {
  std::int16_t x, y, z, w;
};

// A run of quads in the marking points: four points from every `step`-th
// point on, `count` times.
struct MarkingQuadRange {
  std::int32_t first, count, step;
};

struct PitchMarkingsBlock {
  MarkingPoint Points[kMarkingPointCount] = {};
  // The straight quads (points 0..87), the arc strips (88 on) and the two
  // goal-mouth quads (208..215); in a strip the four points from any even
  // offset form one quad.
  SceneVertex Quads[kMarkingQuadPoints] = {};
  // The marking slot's scratch for the screen points of a quad.
  float Projected[kMarkingQuadPoints][2] = {};
};
inline PitchMarkingsBlock PitchMarkings;

// The quad runs of the pitch in use (the small pitch has no centre circle,
// no penalty or goal areas but goal-area semicircles); returns their number.
std::int32_t MarkingQuadRanges(const MarkingQuadRange*& ranges);
// Fills the point table, the straight quads, the arcs of the pitch in use
// and the goal-mouth quads from the pitch's dimensions.
void BuildPitchMarkings();
// Hardware back ends take every quad through the marking slot; the software
// renderer's quads are cut at 512 in front of the eye and filled straight
// into the locked frame buffer in the pitch floor's marking colour of each
// row.
void DrawPitchMarkings();

// A marking quad cut at the near depth, in screen points (x, row from the
// top): a quad has at most five points once cut.
inline constexpr int kMarkingOutlineLimit = 8;
struct MarkingOutline {
  float points[kMarkingOutlineLimit][2] = {};
  std::int32_t count = 0;
};
// Walks the edges 0-1, 1-2, 2-3, 3-0 of four camera-space corners: each
// corner at the near depth or farther, and each crossing of the near plane
// projected at that depth. `reverse` turns the outline round, its first
// point kept.
MarkingOutline ClipMarkingQuad(const ViewVertex* corners, bool reverse);
