#include "scene/transform.h"

// Least forms.
void TransformProjectVertices(ViewVertex*, ScreenVertex*, const SceneVertex*, const Matrix34&,
                              std::int32_t) {}
void TransformPoints(ViewVertex*, const SceneVertex*, const Matrix34&, std::int32_t) {}
void TransformModel(const Matrix34&, std::int32_t, const SceneVertex*) {}
void TransformModelInView(const Matrix34&, std::int32_t, const SceneVertex*) {}
void TransformModelCopyMatrix(const Matrix34&, std::int32_t, const SceneVertex*) {}
void TransformModelRange(const Matrix34&, std::int32_t, const SceneVertex*, std::int32_t) {}
void TransformSkinnedModel(const Matrix34*, std::int32_t, const SceneVertex*) {}
void TransformModelToView(const Matrix34&, std::int32_t, const SceneVertex*) {}
void TransformPointsWith(const Matrix34&, std::int32_t, const SceneVertex*) {}
const float* TransformShortPointToView(const std::int16_t*) { return Transform.PointResult; }
void ProjectFlagPoints(const Matrix34&, std::int32_t, const SceneVertex*) {}
std::int32_t IsInstanceVisible(const Instance&) { return 0; }
