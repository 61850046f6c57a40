// The per-draw vertex buffers every back end reads through the vertex
// indices of the primitive records: camera space, screen positions and the
// per-normal light colours. Each transform overwrites them, so a model's
// groups are drawn before the next model is transformed.
#pragma once

#include "records/primitives.h"

inline constexpr int kTransformVertexLimit = 4096;
// Light words are u16 indices: every one of them reads inside the table.
inline constexpr int kVertexLightEntries = 65536;
// Full intensity of a light channel.
inline constexpr float kFullLight = 31.0f * 65536.0f;

struct LightEntry {
  float red, green, blue;
};

struct VertexBuffersBlock {
  ViewVertex ViewVertices[kTransformVertexLimit];
  ScreenVertex ScreenVertices[kTransformVertexLimit];
  LightEntry VertexLights[kVertexLightEntries];
};
inline VertexBuffersBlock VertexBuffers;
