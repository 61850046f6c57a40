/*
 * Draws ground shadows once for each stadium light in use that is flagged as casting one. A round
 * shadow is an octagon built directly on the ground at height 0 and shifted away from the light in
 * proportion to the instance's height. A box shadow is the model's bounding box sent through two
 * matrices per light, one to find a corner and one to place the vertices. Both paths leave their
 * transformed points in the shared VertexBuffers, so each light's transform and draw must finish
 * before the next light starts.
 */
#include "scene/object_shadows.h"

#include <cmath>

#include "render/matrix.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "scene/models.h"
#include "scene/scene_lighting.h"
#include "scene/scene_maths.h"
#include "scene/transform.h"

namespace {

constexpr float kFadeHeight = 100.0f;  // below it the shadow's move fades in
// The inverse of kFadeHeight, so the fade factor reaches exactly 1 at the threshold and the shadow
// doesn't jump there.
constexpr float kFadeScale = 0.01f;
constexpr float kShadowDepthStep = 0.0001f;

// The renderer's unit circle: (sin, cos) of k x pi / 4, read as (x, z)
// offsets of the round shadow.
struct CircleTable {
  float point[kRoundShadowPoints][2];
};

CircleTable BuildCircle() {
  CircleTable table{};
  const double quarter_pi = std::atan(1.0);
  for (int k = 0; k < kRoundShadowPoints; ++k) {
    table.point[k][0] = static_cast<float>(std::sin(k * quarter_pi));
    table.point[k][1] = static_cast<float>(std::cos(k * quarter_pi));
  }
  return table;
}

const CircleTable kUnitCircle = BuildCircle();

// Corner with the smallest third coordinate in ViewVertices, the first on
// ties.
std::int32_t NearestCorner() {
  std::int32_t picked = 0;
  for (std::int32_t c = 1; c < kBoxCorners; ++c)
    if (VertexBuffers.ViewVertices[c].z < VertexBuffers.ViewVertices[picked].z) picked = c;
  return picked;
}

void DrawRoundShadowUnder(float x, float z, float h, const StadiumLightPosition& light) {
  // k is the share of the light's x and z by which the shadow moves. With light.y 1000, light.x
  // 2000 and h 200, k is 0.2 and the centre lies at x - 400.
  float k = std::fabs(h / static_cast<float>(light.y));
  // At h 50 this halves k, and at h 0 the shadow sits right under the instance.
  if (h < kFadeHeight) k = k * h * kFadeScale;
  const float cx = x - static_cast<float>(light.x) * k;
  const float cz = z - static_cast<float>(light.z) * k;
  const float radius = ObjectShadows.RoundShadowRadius;
  SceneVertex points[kRoundShadowPoints];
  for (int j = 0; j < kRoundShadowPoints; ++j)
    points[j] = {cx + radius * kUnitCircle.point[j][0], 0.0f,
                 cz + radius * kUnitCircle.point[j][1], 0.0f};
  TransformModel(SceneMaths.IdentityMatrix, kRoundShadowPoints, points);
  Renderer.hwfpSDrawFST3(ObjectShadows.RoundShadowFan, VertexBuffers.ScreenVertices, 0,
                         kRoundShadowFanRecords);
}

void DrawBoxShadowAlong(const Instance& instance, int light) {
  const SceneVertex* corners = instance.model->bounds;
  Matrix34 m;
  MultiplyMatrix(m, instance.matrix, StadiumLights.LightSpaceMatrices[light]);
  TransformPointsWith(m, kBoxCorners, corners);
  // Must be picked while ViewVertices still holds the light-space corners, before the second
  // transform prepares the ones to draw.
  const std::int32_t corner = NearestCorner();
  MultiplyMatrix(m, instance.matrix, StadiumLights.ShadowMatrices[light]);
  TransformModel(m, kBoxCorners, corners);
  Renderer.hwfpDrawBoxShadow(corner);
}

}  // namespace

void SetupRoundShadowFan() {
  for (int i = 0; i < kRoundShadowFanRecords; ++i) {
    PrimFST3& r = ObjectShadows.RoundShadowFan[i];
    r = PrimFST3{};
    r.vertices[0] = 0;
    // The last record, i = 5, gives (0, 6, 7), so the six triangles cover all eight points.
    r.vertices[1] = static_cast<std::uint16_t>(i + 1);
    r.vertices[2] = static_cast<std::uint16_t>(i + 2);
  }
}

void DrawRoundShadow(const Instance& instance) {
  const float x = instance.matrix.m[9], y = instance.matrix.m[10], z = instance.matrix.m[11];
  const float h = y < 0 ? 0.0f : y;
  SetupRoundShadowFan();
  const std::int32_t lights = StadiumLightsInUse();
  for (std::int32_t i = 0; i < lights; ++i)
    if (StadiumLights.CastsShadow[i]) DrawRoundShadowUnder(x, z, h, StadiumLights.lights[i]);
}

void DrawBoxShadow(const Instance& instance) {
  RenderGlobals.ShadowDepthOffset = 0;
  if (!instance.model) return;
  const std::int32_t lights = StadiumLightsInUse();
  for (std::int32_t i = 0; i < lights; ++i) {
    if (!StadiumLights.CastsShadow[i]) continue;
    DrawBoxShadowAlong(instance, i);
    // Successive shadows get offsets 0, -0.0001, -0.0002, so overlapping ones don't share a depth.
    // Lights that cast nothing use up no step.
    RenderGlobals.ShadowDepthOffset -= kShadowDepthStep;
  }
}
