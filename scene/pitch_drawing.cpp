#include "scene/pitch_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "render/marking_polygons.h"
#include "render/pitch_floor.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/models.h"
#include "scene/transform.h"

namespace {

constexpr float kHorizonMarginX = 5120;
constexpr float kHorizonMarginZ = 4096;
constexpr float kHorizonNearDepth = 15.0f;
constexpr float kLineHalfWidth = 16;
constexpr float kCentreCircleRadius = 2329;
constexpr int kCircleSegments = 36;
constexpr float kGoalHalfWidth = 934;
constexpr float kPenaltyAreaDepth = 4224, kPenaltyAreaHalfWidth = 5145;
constexpr float kGoalAreaDepth = 1408;

std::int32_t CornerRow(float x, float z) {
  const float* m = ViewSetup.ViewMatrix.m;
  const float depth = x * m[2] + z * m[8] + m[11];
  const float height = x * m[1] + z * m[7] + m[10];
  if (depth < kHorizonNearDepth) return RenderGlobals.ScreenHeight;
  return static_cast<std::int32_t>(Projection.CentreY - height * Projection.FocalFactor / depth);
}

// The marking ramp fades from the floor's near white into the grass.
void FillMarkingRamp() {
  for (int i = 0; i < kMarkingRampEntries; ++i) {
    const int distance = std::abs(i - kMarkingRampFull) * 6;
    MarkingRamps.MarkingRamp[i] = PitchFloor.PitchShadeRamp[std::min(distance, kPitchShadeRampEntries - 1)];
  }
  MarkingRamps.MarkingRampScale = 6;
}

// One ground quad, corners in order, through the view into the marking slot.
void DrawGroundQuad(const float (&corners)[4][2]) {
  SceneVertex points[4];
  for (int k = 0; k < 4; ++k) points[k] = {corners[k][0], 0, corners[k][1], 0};
  TransformPointsWith(ViewSetup.ViewMatrix, 4, points);
  Renderer.hwfpLPoly(VertexBuffers.ViewVertices, VertexBuffers.ScreenVertices, 4);
}

// A line along x from x0 to x1 at z, or along z from z0 to z1 at x.
void LineAlongX(float x0, float x1, float z) {
  const float lo = std::min(x0, x1) - kLineHalfWidth, hi = std::max(x0, x1) + kLineHalfWidth;
  const float h = kLineHalfWidth;
  DrawGroundQuad({{hi, z + h}, {hi, z - h}, {lo, z - h}, {lo, z + h}});
}
void LineAlongZ(float z0, float z1, float x) {
  const float lo = std::min(z0, z1) - kLineHalfWidth, hi = std::max(z0, z1) + kLineHalfWidth;
  const float h = kLineHalfWidth;
  DrawGroundQuad({{x + h, lo}, {x - h, lo}, {x - h, hi}, {x + h, hi}});
}

// The boxes at one goal line: the penalty area and the goal area, reaching
// `sign` x 1 into the pitch from x = line.
void GoalBoxes(float line, float sign, float cz) {
  const float pz = kPenaltyAreaHalfWidth, gz = kGoalHalfWidth + kGoalAreaDepth;
  LineAlongX(line, line + sign * kPenaltyAreaDepth, cz - pz);
  LineAlongX(line, line + sign * kPenaltyAreaDepth, cz + pz);
  LineAlongZ(cz - pz, cz + pz, line + sign * kPenaltyAreaDepth);
  LineAlongX(line, line + sign * kGoalAreaDepth, cz - gz);
  LineAlongX(line, line + sign * kGoalAreaDepth, cz + gz);
  LineAlongZ(cz - gz, cz + gz, line + sign * kGoalAreaDepth);
}

void CentreCircle(float cx, float cz) {
  const float inner = kCentreCircleRadius - kLineHalfWidth;
  const float outer = kCentreCircleRadius + kLineHalfWidth;
  for (int k = 0; k < kCircleSegments; ++k) {
    const float a0 = static_cast<float>(k) * 6.2831853f / kCircleSegments;
    const float a1 = static_cast<float>(k + 1) * 6.2831853f / kCircleSegments;
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    DrawGroundQuad({{cx + outer * c0, cz + outer * s0},
                    {cx + outer * c1, cz + outer * s1},
                    {cx + inner * c1, cz + inner * s1},
                    {cx + inner * c0, cz + inner * s0}});
  }
}

}  // namespace

std::int32_t FindHorizonRow(std::int32_t camera_mode) {
  if (camera_mode == 3 || camera_mode == 5) return 0;
  const float x0 = -kHorizonMarginX, x1 = Pitch.PitchLength + kHorizonMarginX;
  const float z0 = -kHorizonMarginZ, z1 = Pitch.PitchWidth + kHorizonMarginZ;
  const std::int32_t height = RenderGlobals.ScreenHeight;
  const std::int32_t row = std::min({height, CornerRow(x0, z0), CornerRow(x1, z0),
                                     CornerRow(x1, z1), CornerRow(x0, z1)});
  return std::clamp(row, 0, std::max(height, 0));
}

void DrawPitchAndHorizon() {
  PitchDrawing.HorizonRow = FindHorizonRow(MatchPresentation.CurrentCameraMode());
  Renderer.hwfpDrawPitch(PitchDrawing.HorizonRow);
  DrawPitchMarkings();
}

void DrawPitchMarkings() {
  FillMarkingRamp();
  const float length = Pitch.PitchLength, width = Pitch.PitchWidth;
  const float cx = Pitch.PitchCentreX, cz = Pitch.PitchCentreZ;
  LineAlongX(0, length, 0);
  LineAlongX(0, length, width);
  LineAlongZ(0, width, 0);
  LineAlongZ(0, width, length);
  LineAlongZ(0, width, cx);
  GoalBoxes(0, 1, cz);
  GoalBoxes(length, -1, cz);
  CentreCircle(cx, cz);
}
