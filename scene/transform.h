// The vertex transform: model vertices into camera space (ViewVertices) and
// onto the screen (ScreenVertices), with its variants and the view test of
// an instance. A count of 0 does nothing; a call that would write past the
// 4,096 entries of the buffers is fatal.
#pragma once

#include <cstdint>

#include "records/primitives.h"
#include "render/matrix.h"
#include "scene/models.h"

inline constexpr int kBodyParts = 12;

struct TransformBlock {
  // 0: the figure's parts as they are; otherwise its mirrored part map.
  std::int32_t FigureMirrorSelect = 0;
  // The result of the single-point transforms.
  float PointResult[4] = {};
  // Every vertex the transforms have written, for the frame's figures.
  std::uint64_t VerticesTransformed = 0;
};
inline TransformBlock Transform;

void TransformProjectVertices(ViewVertex* view, ScreenVertex* screen, const SceneVertex* source,
                              const Matrix34& matrix, std::int32_t count);
void TransformPoints(ViewVertex* out, const SceneVertex* source, const Matrix34& matrix,
                     std::int32_t count);
// matrix x ViewMatrix, into both buffers from index 0.
void TransformModel(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices);
void TransformModelInView(const Matrix34& matrix, std::int32_t count,
                          const SceneVertex* vertices);
void TransformModelCopyMatrix(const Matrix34& matrix, std::int32_t count,
                              const SceneVertex* vertices);
void TransformModelRange(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices,
                         std::int32_t start);
// Each vertex through the part matrix its fourth word names, by the part
// map FigureMirrorSelect chooses.
void TransformSkinnedModel(const Matrix34* part_matrices, std::int32_t count,
                           const SceneVertex* vertices);
void TransformModelToView(const Matrix34& matrix, std::int32_t count,
                          const SceneVertex* vertices);
void TransformPointsWith(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices);
const float* TransformShortPointToView(const std::int16_t point[3]);
// The front end's flags: a fixed 640 x 480 projection.
void ProjectFlagPoints(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices);
// 1 when the instance's position or a corner of its box lies in the view.
std::int32_t IsInstanceVisible(const Instance& instance);
