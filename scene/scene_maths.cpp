#include "scene/scene_maths.h"

#include "scene/models.h"

// Least forms.
std::int32_t SineIndexOf(float) { return 0; }
void MatrixFromAngles(float, float, float, float, Matrix34& out) { out = kIdentityMatrix34; }
void MatrixFromAnglesExact(float, float, float, float, Matrix34& out) { out = kIdentityMatrix34; }
void MatrixFromAnglesScaled(float, float, float, float, float, float, Matrix34& out) {
  out = kIdentityMatrix34;
}
const float* TransformPointToView(const float point[3]) { return point; }
void ScaleModel(Model&, std::int32_t, std::int32_t, std::int32_t) {}
void TranslateModel(Model&, std::int32_t, std::int32_t, std::int32_t) {}
void MirrorModel(Model&, std::int32_t) {}
void RotateModelVertices(Model&, std::int32_t, float) {}
std::int32_t RoundToWhole(float value) { return static_cast<std::int32_t>(value); }
std::int32_t SceneRandom(std::int32_t) { return 0; }
