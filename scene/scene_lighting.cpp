#include "scene/scene_lighting.h"

#include <algorithm>

#include "render/vertex_buffers.h"

// Least form until the scene's lights are built: the ambient-only path,
// every normal's entry the ambient colour, never past the table.
void LightVertices(const Matrix34*, std::uint32_t normal_count, const NormalRecord*,
                   const SceneLightsBlock& lights) {
  const float* ambient = lights.records[0].triple;
  const std::uint32_t n = std::min<std::uint32_t>(normal_count, kVertexLightEntries);
  for (std::uint32_t i = 0; i < n; ++i)
    VertexBuffers.VertexLights[i] = {ambient[0], ambient[1], ambient[2]};
}

// Least forms until the scene's lights and shadows are built.
void BuildShadowMatrices() {}
void SetupSceneLights() {}
