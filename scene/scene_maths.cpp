#include "scene/scene_maths.h"

#include <cmath>
#include <limits>

#include "match/session_words.h"
#include "platform/errors.h"
#include "render/view_setup.h"
#include "scene/models.h"
#include "scene/transform.h"

namespace {

constexpr double kSineStepsPerRadian = 651.8986231636245;  // 4096 / 2 pi
constexpr std::int32_t kSineIndexMask = kSineTableEntries - 1;
constexpr float kOneOver4096 = 0.00024414063f;
constexpr std::uint32_t kSceneRandomTaps = 0x1d872b45;
constexpr std::int32_t kSceneRandomLimit = 65535;  // n + 1 must fit 16 bits

// Truncation toward zero that stays defined for every value: out-of-range
// values take the nearer end of the int32 range, NaN gives 0.
std::int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

struct SinesCosines {
  float s[3];
  float c[3];
};

SinesCosines LookUpSinesCosines(float a0, float a1, float a2) {
  const std::int32_t index[3] = {SineIndexOf(a0), SineIndexOf(a1), SineIndexOf(a2)};
  SinesCosines sc;
  for (int i = 0; i < 3; ++i) {
    sc.s[i] = MatchSession.SinTable[index[i]];
    sc.c[i] = MatchSession.SinTable[index[i] + kCosineOffset];
  }
  return sc;
}

SinesCosines ExactSinesCosines(float a0, float a1, float a2) {
  const float angle[3] = {a0, a1, a2};
  SinesCosines sc;
  for (int i = 0; i < 3; ++i) {
    sc.s[i] = static_cast<float>(std::sin(static_cast<double>(angle[i])));
    sc.c[i] = static_cast<float>(std::cos(static_cast<double>(angle[i])));
  }
  return sc;
}

// The rotation of the three angles, each row times its factor; every element
// is worked out in double from the float sines and rounded to float once.
void BuildRotation(const SinesCosines& sc, const float row_scale[3], Matrix34& out) {
  const double s0 = sc.s[0], s1 = sc.s[1], s2 = sc.s[2];
  const double c0 = sc.c[0], c1 = sc.c[1], c2 = sc.c[2];
  const double r0 = row_scale[0], r1 = row_scale[1], r2 = row_scale[2];
  const double m[9] = {
      r0 * (c2 * c1), r0 * (c2 * s1 * s0 - c0 * s2), r0 * (c2 * c0 * s1 + s2 * s0),
      r1 * (s2 * c1), r1 * (s2 * s1 * s0 + c2 * c0), r1 * (s2 * c0 * s1 - c2 * s0),
      r2 * (-s1),     r2 * (c1 * s0),                r2 * (c1 * c0),
  };
  for (int i = 0; i < 9; ++i) out.m[i] = static_cast<float>(m[i]);
  out.m[9] = out.m[10] = out.m[11] = 0;
}

float* VertexAxis(SceneVertex& vertex, std::int32_t axis) {
  switch (axis) {
    case 0: return &vertex.x;
    case 1: return &vertex.y;
    case 2: return &vertex.z;
    default: return nullptr;
  }
}

}  // namespace

std::int32_t SineIndexOf(float radians) {
  const double steps = std::nearbyint(static_cast<double>(radians) * kSineStepsPerRadian);
  if (!std::isfinite(steps)) return 0;
  // A whole number's remainder by 4096 is exact, so even angles far beyond
  // the int32 range keep their true place on the circle; & then folds the
  // negative remainders as two's complement would.
  const auto whole_turns_off = static_cast<std::int32_t>(std::fmod(steps, kSineTableEntries));
  return whole_turns_off & kSineIndexMask;
}

void MatrixFromAngles(float a0, float a1, float a2, float scale, Matrix34& out) {
  const float row_scale[3] = {1, scale, 1};
  BuildRotation(LookUpSinesCosines(a0, a1, a2), row_scale, out);
}

void MatrixFromAnglesExact(float a0, float a1, float a2, float scale, Matrix34& out) {
  const float row_scale[3] = {1, scale, 1};
  BuildRotation(ExactSinesCosines(a0, a1, a2), row_scale, out);
}

void MatrixFromAnglesScaled(float a0, float a1, float a2, float sx, float sy, float sz,
                            Matrix34& out) {
  const float row_scale[3] = {sx, sy, sz};
  BuildRotation(LookUpSinesCosines(a0, a1, a2), row_scale, out);
}

const float* TransformPointToView(const float point[3]) {
  const float* m = ViewSetup.ViewMatrix.m;
  const float x = point[0], y = point[1], z = point[2];
  Transform.PointResult[0] = x * m[0] + y * m[3] + z * m[6] + m[9];
  Transform.PointResult[1] = x * m[1] + y * m[4] + z * m[7] + m[10];
  Transform.PointResult[2] = x * m[2] + y * m[5] + z * m[8] + m[11];
  return Transform.PointResult;
}

void ScaleModel(Model& model, std::int32_t sx, std::int32_t sy, std::int32_t sz) {
  const float fx = static_cast<float>(sx), fy = static_cast<float>(sy);
  const float fz = static_cast<float>(sz);
  for (std::uint32_t i = 0; i < model.vertex_count; ++i) {
    SceneVertex& v = model.vertices[i];
    v.x = v.x * fx * kOneOver4096;
    v.y = v.y * fy * kOneOver4096;
    v.z = v.z * fz * kOneOver4096;
  }
  ComputeModelBounds(model);
}

void TranslateModel(Model& model, std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
  const float fz = static_cast<float>(dz);
  for (std::uint32_t i = 0; i < model.vertex_count; ++i) {
    SceneVertex& v = model.vertices[i];
    v.x = v.x + fx;
    v.y = v.y + fy;
    v.z = fz - v.z;
  }
  ComputeModelBounds(model);
}

void MirrorModel(Model& model, std::int32_t axis) {
  // Only the three axes exist; any other number leaves the vertices alone
  // rather than writing beside them.
  for (std::uint32_t i = 0; i < model.vertex_count; ++i)
    if (float* coordinate = VertexAxis(model.vertices[i], axis)) *coordinate = -*coordinate;
  ComputeModelBounds(model);
}

void RotateModelVertices(Model& model, std::int32_t axis, float radians) {
  Matrix34 rotation;
  MatrixFromAngles(axis == 0 ? radians : 0, axis == 1 ? radians : 0,
                   axis != 0 && axis != 1 ? radians : 0, 1.0f, rotation);
  const float* m = rotation.m;
  for (std::uint32_t i = 0; i < model.vertex_count; ++i) {
    SceneVertex& v = model.vertices[i];
    // Whole numbers in 16 bits first; a value beyond int32 saturates before
    // it wraps, so no conversion is ever out of range.
    const float x = static_cast<std::int16_t>(SaturateToInt32(v.x));
    const float y = static_cast<std::int16_t>(SaturateToInt32(v.y));
    const float z = static_cast<std::int16_t>(SaturateToInt32(v.z));
    v.x = static_cast<std::int16_t>(RoundToWhole(x * m[0] + y * m[3] + z * m[6]));
    v.y = static_cast<std::int16_t>(RoundToWhole(x * m[1] + y * m[4] + z * m[7]));
    v.z = static_cast<std::int16_t>(RoundToWhole(x * m[2] + y * m[5] + z * m[8]));
  }
  ComputeModelBounds(model);
}

std::int32_t RoundToWhole(float value) {
  const double v = value;
  const double t = std::trunc(v);
  if (v - t < 0.5) return SaturateToInt32(t);
  return SaturateToInt32(std::trunc(v + 1.0));
}

std::int32_t SceneRandom(std::int32_t n) {
  // n + 1 is a 16-bit factor: beyond it the result would leave 0..n.
  if (n < 0 || n >= kSceneRandomLimit) ExFatalError("Scene random range", "n outside 0..65534");
  std::uint32_t& state = SceneMaths.SceneRandomState;
  const bool carry = (state & 0x80000000u) != 0;
  state <<= 1;
  if (!carry) state ^= kSceneRandomTaps;
  // The high half of the 16 x 16-bit product.
  const std::uint32_t product = static_cast<std::uint32_t>(n + 1) * (state & 0xffffu);
  return static_cast<std::int32_t>(product >> 16);
}
