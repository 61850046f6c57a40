// The scene's matrices from angles, the edits that bake scales, moves and
// turns into a model's vertices, and the scene's own small random numbers.
// Angles here are radians; the builders look them up in the session's
// 4096-step sine table.
#pragma once

#include <cstdint>

#include "render/matrix.h"

struct Model;

struct SceneMathsBlock {
  Matrix34 IdentityMatrix = kIdentityMatrix34;  // instance creation starts from it
  // The scene's random state: zero at program start, never reseeded; it
  // runs on from match to match.
  std::uint32_t SceneRandomState = 0;
};
inline SceneMathsBlock SceneMaths;

// The sine-table index of an angle: round(angle x 4096 / 2 pi), nearest
// with ties to even, then & 4095 (negative angles too).
std::int32_t SineIndexOf(float radians);

void MatrixFromAngles(float a0, float a1, float a2, float scale, Matrix34& out);
void MatrixFromAnglesExact(float a0, float a1, float a2, float scale, Matrix34& out);
void MatrixFromAnglesScaled(float a0, float a1, float a2, float sx, float sy, float sz,
                            Matrix34& out);

// The point through ViewMatrix, into the result block the short-point
// transform shares; the next call overwrites it.
const float* TransformPointToView(const float point[3]);

// Factors and moves in whole units, 4096 = 1.0 for the scales. Each edit
// recomputes the model's bounds.
void ScaleModel(Model& model, std::int32_t sx, std::int32_t sy, std::int32_t sz);
// x += dx, y += dy, z = dz - z: the depth axis is mirrored while moved.
void TranslateModel(Model& model, std::int32_t dx, std::int32_t dy, std::int32_t dz);
void MirrorModel(Model& model, std::int32_t axis);
// Turns the vertices about one axis (0, 1, anything else 2), leaving whole
// numbers in the int16 range.
void RotateModelVertices(Model& model, std::int32_t axis, float radians);

// Truncation toward zero, up by one from a fraction of one half: 2.5 -> 3,
// -2.7 -> -2.
std::int32_t RoundToWhole(float value);
// 0..n; fatal for n of 65535 or more.
std::int32_t SceneRandom(std::int32_t n);
