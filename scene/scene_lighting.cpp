#include "scene/scene_lighting.h"

void LightVertices(const Matrix34*, std::uint32_t, const NormalRecord*, const SceneLightsBlock&) {}
