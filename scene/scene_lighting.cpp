/*
 * Builds a table of one colour per normal in VertexBuffers.VertexLights and, from the stadium
 * lights' positions, the matrices that flatten and turn shadows. The two LightVertices functions
 * pack their inputs into a LightSet, and FillLightTable picks the cheapest of three loops for it.
 * SetupSceneLights must run before SetupFigureLights, which turns record 1 by the current view
 * matrix into the copy that LightVerticesSkinned reads. BuildShadowMatrices needs the pitch's
 * corners and the light count in place first.
 */
#include "scene/scene_lighting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/errors.h"
#include "render/renderer_drivers.h"

namespace {

constexpr float kAmbientScale = 65536.0f;  // an ambient byte to the light scale
// Used when there is no directional light: an ambient byte of 20 becomes 20 * 65536 * 1.5 =
// 1966080, while a byte of 31 would pass full light and is capped.
constexpr float kUnlitAmbientRaise = 1.5f;

// Limits the top only; a channel below zero passes unchanged.
float Capped(float channel) { return channel > kFullLight ? kFullLight : channel; }

// The matrix a normal names; a number outside the cache is a fault of the
// model's data, never a read past the matrices.
std::int32_t MatrixOf(const NormalRecord& n) {
  // Written as a negated range test so that NaN, which fails both comparisons, is fatal too.
  // Fractions pass and are cut off below: 1.9 names matrix 1.
  if (!(n.matrix >= 0.0f && n.matrix < static_cast<float>(kLightMatrixCache))) {
    char code[96];
    std::snprintf(code, sizeof code, "LightVertices: normal matrix %g is not 0..%d",
                  static_cast<double>(n.matrix), kLightMatrixCache - 1);
    ExFatalError("Error", code);
  }
  return static_cast<std::int32_t>(n.matrix);
}

// What one lighting call reads: the ambient, the light records from 1 on,
// and whether every normal takes the first matrix.
struct LightSet {
  const float* ambient;
  const LightRecord* records;
  // Counts record 0, so 1 means no light at all and 2 means one.
  std::uint32_t record_count;
  // When set, a normal's own matrix number is not read, so it is not checked either.
  bool single_matrix;
};

LightEntry Ambient(const LightSet& set) {
  return {set.ambient[0], set.ambient[1], set.ambient[2]};
}

// Adds without a cap: callers cap the finished sum, and call this only for a positive dot, since a
// negative one would darken the entry.
void AddLight(LightEntry& e, const float colour[3], float dot) {
  e.red += colour[0] * dot;
  e.green += colour[1] * dot;
  e.blue += colour[2] * dot;
}

void FillAmbient(std::uint32_t n, const LightSet& set) {
  const LightEntry ambient = Ambient(set);
  for (std::uint32_t i = 0; i < n; ++i) VertexBuffers.VertexLights[i] = ambient;
}

// The light's direction in matrix k's space: (r0 . L, r1 . L, r2 . L).
void TurnLight(const Matrix34& matrix, const float l[3], float d[3]) {
  // Dotting a normal with this result equals turning the normal by the matrix and dotting it with
  // the light. A quarter turn with rows (0, 1, 0), (-1, 0, 0) takes the light (0, 1, 0) to (1, 0,
  // 0).
  const float* m = matrix.m;
  d[0] = m[0] * l[0] + m[1] * l[1] + m[2] * l[2];
  d[1] = m[3] * l[0] + m[4] * l[1] + m[5] * l[2];
  d[2] = m[6] * l[0] + m[7] * l[1] + m[8] * l[2];
}

// Turns the light into each matrix once, on first use, so a normal costs one dot product. It
// doesn't look at the light's enabled flag: FillLightTable has already done so.
void FillOneLight(const Matrix34* matrices, std::uint32_t n, const NormalRecord* normals,
                  const LightSet& set) {
  const LightRecord& light = set.records[1];
  float turned[kLightMatrixCache][3];
  bool met[kLightMatrixCache] = {};
  const LightEntry ambient = Ambient(set);
  for (std::uint32_t i = 0; i < n; ++i) {
    const NormalRecord& normal = normals[i];
    const std::int32_t k = set.single_matrix ? 0 : MatrixOf(normal);
    // turned[k] holds nothing valid until met[k] is set.
    if (!met[k]) {
      TurnLight(matrices[k], light.direction, turned[k]);
      met[k] = true;
    }
    const float* d = turned[k];
    LightEntry e = ambient;
    const float dot = normal.nx * d[0] + normal.ny * d[1] + normal.nz * d[2];
    // A normal edge on or facing away keeps the ambient exactly, with no cap applied.
    if (dot > 0) {
      AddLight(e, light.colour, dot);
      e = {Capped(e.red), Capped(e.green), Capped(e.blue)};
    }
    VertexBuffers.VertexLights[i] = e;
  }
}

// Turns each normal into the lights' space instead, so that every further light costs one dot
// product. With no enabled light it leaves the capped ambient.
void FillEveryLight(const Matrix34* matrices, std::uint32_t n, const NormalRecord* normals,
                    const LightSet& set) {
  const LightEntry ambient = Ambient(set);
  for (std::uint32_t i = 0; i < n; ++i) {
    const NormalRecord& normal = normals[i];
    const float* m = matrices[set.single_matrix ? 0 : MatrixOf(normal)].m;
    const float t[3] = {normal.nx * m[0] + normal.ny * m[3] + normal.nz * m[6],
                        normal.nx * m[1] + normal.ny * m[4] + normal.nz * m[7],
                        normal.nx * m[2] + normal.ny * m[5] + normal.nz * m[8]};
    LightEntry e = ambient;
    for (std::uint32_t r = 1; r < set.record_count; ++r) {
      const LightRecord& light = set.records[r];
      if (!light.enabled) continue;
      const float dot = t[0] * light.direction[0] + t[1] * light.direction[1] +
                        t[2] * light.direction[2];
      if (dot > 0) AddLight(e, light.colour, dot);
    }
    VertexBuffers.VertexLights[i] = {Capped(e.red), Capped(e.green), Capped(e.blue)};
  }
}

void FillLightTable(const Matrix34* matrices, std::uint32_t normal_count,
                    const NormalRecord* normals, const LightSet& set) {
  // Every light index of a record reads inside the table; a model with more
  // normals than it holds lights only the entries that exist.
  const std::uint32_t n = std::min<std::uint32_t>(normal_count, kVertexLightEntries);
  // The flag matters here: two records with the light off must go to the general loop, which skips
  // disabled lights.
  if (set.record_count == 2 && set.records[1].enabled)
    FillOneLight(matrices, n, normals, set);
  else if (set.record_count == 1)
    FillAmbient(n, set);
  else
    FillEveryLight(matrices, n, normals, set);
}

void CopyTriple(float to[3], const float from[3]) { std::copy(from, from + 3, to); }
void FillTriple(float to[3], float value) { std::fill(to, to + 3, value); }

// The lights stand at the pitch's corners.
void PlaceStadiumLights() {
  // All four are placed whatever the count; the casts drop the corners' fractions.
  for (int i = 0; i < kStadiumLightLimit; ++i) {
    const float* corner = StadiumLights.PitchCorners[i];
    StadiumLights.lights[i] = {static_cast<std::int32_t>(corner[0]),
                               static_cast<std::int32_t>(corner[1]),
                               static_cast<std::int32_t>(corner[2]), 0};
  }
}

// A light that casts no shadow keeps finite matrices (straight down, no
// turn), so nothing that copies them meets a division by zero.
void BuildNoShadow(int i) {
  Matrix34 ground = kIdentityMatrix34;
  ground.m[4] = 0;
  StadiumLights.ShadowMatrices[i] = ground;
  StadiumLights.LightSpaceMatrices[i] = kIdentityMatrix34;
  StadiumLights.CastsShadow[i] = 0;
}

void BuildShadowPair(int i) {
  const StadiumLightPosition& p = StadiumLights.lights[i];
  const float a = -static_cast<float>(p.x), b = -static_cast<float>(p.z);
  const float h = static_cast<float>(p.y);
  const float r = std::sqrt(a * a + b * b);
  const float len = std::sqrt(h * h + a * a + b * b);
  // The divisions below are by h and r, so both must be nonzero; len is then nonzero as well.
  if (h == 0 || r == 0) {
    BuildNoShadow(i);
    return;
  }
  // Slides a point along the light until its height is 0. For a light at (-5000, 24000, 3000), the
  // point (100, 1200, -50) lands on (350, 0, -200).
  Matrix34 ground = kIdentityMatrix34;
  ground.m[3] = a / h;
  ground.m[4] = 0;
  ground.m[5] = b / h;
  StadiumLights.ShadowMatrices[i] = ground;

  // The first turn brings the light to (0, h, -r), the second to (0, 0, -len). A light at (0, 3,
  // 4) goes to (0, 3, -4), then (0, 0, -5).
  Matrix34 about_vertical = kIdentityMatrix34;
  about_vertical.m[0] = b / r;
  about_vertical.m[2] = a / r;
  about_vertical.m[6] = -a / r;
  about_vertical.m[8] = b / r;
  Matrix34 about_first = kIdentityMatrix34;
  about_first.m[4] = r / len;
  about_first.m[5] = -h / len;
  about_first.m[7] = h / len;
  about_first.m[8] = r / len;
  MultiplyMatrix(StadiumLights.LightSpaceMatrices[i], about_vertical, about_first);
  StadiumLights.CastsShadow[i] = 1;
}

}  // namespace

void LightVertices(const Matrix34* matrices, std::uint32_t normal_count,
                   const NormalRecord* normals, const SceneLightsBlock& lights) {
  // The cap on the count keeps the loop over lights inside the records array.
  const LightSet set{lights.records[0].triple, lights.records,
                     std::min<std::uint32_t>(lights.record_count, kSceneLightRecords), false};
  FillLightTable(matrices, normal_count, normals, set);
}

void LightVerticesSkinned(const Matrix34& matrix, std::uint32_t normal_count,
                          const NormalRecord* normals) {
  // The figures' copy holds the one light only.
  LightRecord records[2] = {SceneLights.records[0], SceneLights.figure_copy[1]};
  // The copy's own flag can be stale: SetupSceneLights switches off record 1 without touching
  // figure_copy[1].
  records[1].enabled = SceneLights.records[1].enabled;
  const LightSet set{SceneLights.records[0].triple, records,
                     std::min<std::uint32_t>(SceneLights.record_count, 2), true};
  FillLightTable(&matrix, normal_count, normals, set);
}

// Counting by comparison avoids converting the float: 2.5 gives 3, 9 gives 4, and a negative count
// or NaN gives 0.
std::int32_t StadiumLightsInUse() {
  std::int32_t n = 0;
  while (n < kStadiumLightLimit && static_cast<float>(n) < StadiumLights.ShadowLightCount) ++n;
  return n;
}

void BuildShadowMatrices() {
  PlaceStadiumLights();
  // Clears the shadow flags of an earlier set-up, so lights beyond the count hold finite matrices
  // and cast nothing.
  for (int i = 0; i < kStadiumLightLimit; ++i) BuildNoShadow(i);
  for (int i = 0; i < StadiumLightsInUse(); ++i) BuildShadowPair(i);
  // Every view from now on copies them into view space.
  SetViewShadowMatrices(StadiumLights.ShadowMatrices, StadiumLights.ShadowLightCount);
}

void SetupSceneLights() {
  LightRecord& ambient = SceneLights.records[0];
  for (int c = 0; c < 3; ++c)
    ambient.triple[c] = static_cast<float>(RenderSwitches.frame.bytes[c]) * kAmbientScale;
  ambient.enabled = 1;
  // Copied before the raise below, so the figures' record keeps the plain ambient.
  SceneLights.figure_copy[0] = ambient;
  LightRecord& light = SceneLights.records[1];
  if (StadiumLights.ShadowLightCount != 1.0f) {
    for (float& channel : ambient.triple) channel = Capped(channel * kUnlitAmbientRaise);
    SceneLights.record_count = 1;
    light.enabled = 0;
    return;
  }
  // The position doubles as the direction: (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
  const StadiumLightPosition& p = StadiumLights.lights[0];
  const float x = static_cast<float>(p.x), y = static_cast<float>(p.y),
              z = static_cast<float>(p.z);
  const float len = std::sqrt(x * x + y * y + z * z);
  // A light at the lit point itself has no direction: it adds nothing.
  const float d[3] = {len > 0 ? x / len : 0, len > 0 ? y / len : 0, len > 0 ? z / len : 0};
  CopyTriple(light.direction, d);
  light.enabled = 1;
  SceneLights.record_count = 2;
  FillTriple(light.triple, kFullLight);
  FillTriple(light.colour, kFullLight);
  // Copied last, when the record is complete; its direction is still in world space here.
  SceneLights.figure_copy[1] = light;
}

void SetupFigureLights() {
  LightRecord& light = SceneLights.records[1];
  FillTriple(light.colour, kFullLight);
  // The whole record is copied first, then its direction is overwritten from record 1, which stays
  // in world space.
  SceneLights.figure_copy[1] = light;
  FillTriple(SceneLights.saved_colour, kFullLight);
  // Turned by the view's rotation alone: a direction has no place.
  const float* m = ViewSetup.ViewMatrix.m;
  const float* l = light.direction;
  float* d = SceneLights.figure_copy[1].direction;
  d[0] = l[0] * m[0] + l[1] * m[3] + l[2] * m[6];
  d[1] = l[0] * m[1] + l[1] * m[4] + l[2] * m[7];
  d[2] = l[0] * m[2] + l[1] * m[5] + l[2] * m[8];
}
