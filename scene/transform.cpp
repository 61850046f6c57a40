/*
 * Turns model vertices into camera-space vertices with a depth-derived w and, in the projecting
 * variants, into screen points. Every route checks its range first, copies the projection into a
 * local Lens, runs ToCamera on each vertex, directly or through ProjectOne, and then stores the
 * lens's scratch value back into the shared block. Most variants write the global vertex buffers
 * from index 0, so one call overwrites the results of the last.
 */
#include "scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/errors.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace {

// Body-part maps of the skinned transform: a mirrored figure swaps its
// left and right limbs.
constexpr std::int32_t kPartMap[2][kBodyParts] = {
    {0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11},
    {0, 1, 2, 3, 4, 5, 9, 10, 11, 6, 7, 8},
};

// The front end's fixed 640 x 480 projection of its flags.
constexpr float kFlagCentreX = 320.0f;
constexpr float kFlagCentreY = 240.0f;
constexpr float kFlagFocal = 614.4f;

[[noreturn]] void ReportBadRange(const char* what, std::int64_t start, std::int64_t count) {
  char code[128];
  std::snprintf(code, sizeof code,
                "%s: count %lld from entry %lld is past the %d entries of the vertex buffers",
                what, static_cast<long long>(count), static_cast<long long>(start),
                kTransformVertexLimit);
  ExFatalError("Error", code);
}

// One transform writes entries start .. start + count - 1 of the buffers;
// a range that leaves them is a fault of the caller, never a write past
// their end.
void CheckRange(const char* what, std::int64_t start, std::int64_t count) {
  // The sum is taken in 64 bits, so two large 32-bit arguments cannot wrap past the test. Start
  // 4095 with count 1 gives 4096 and passes; start 4096 with count 1 is fatal.
  if (start < 0 || count < 0 || start + count > kTransformVertexLimit)
    ReportBadRange(what, start, count);
  Transform.VerticesTransformed += static_cast<std::uint64_t>(count);
}

// The entry `out` points at when it lies in `buffer`; 0 for an array of the
// caller's, which then takes one transform's 4,096 vertices at most.
template <class T>
std::int64_t StartInBuffer(const T* out, const T* buffer) {
  // std::less orders pointers into unrelated arrays, which the built-in < does not promise. The
  // subtraction below is valid only inside one array.
  const std::less<const T*> before;
  if (before(out, buffer) || !before(out, buffer + kTransformVertexLimit)) return 0;
  return out - buffer;
}

// The projection as one call reads it: loaded once, so that the loop's
// stores cannot make it read the block again.
struct Lens {
  float centre_x, centre_y, focal, near;
  float scratch;  // the last vertex's z - near, left in the block at the end
};

// Scratch is loaded with the rest so that a count of 0 stores back the value it found.
Lens LoadLens() {
  return {Projection.CentreX, Projection.CentreY, Projection.FocalFactor,
          Projection.NearDistance, Projection.Scratch};
}

void StoreScratch(const Lens& lens) { Projection.Scratch = lens.scratch; }

// The camera-space step and the w rule every transform shares; the screen
// scale goes to `scale`. The sign test keeps a difference of -0.0 on the
// near side.
ViewVertex ToCamera(const SceneVertex& v, const Matrix34& matrix, Lens& lens, float& scale) {
  const float* m = matrix.m;
  ViewVertex p;
  // The vertex is a row vector: m[0..8] holds three rows of three, m[9..11] the translation. The
  // source's w plays no part.
  p.x = v.x * m[0] + v.y * m[3] + v.z * m[6] + m[9];
  p.y = v.x * m[1] + v.y * m[4] + v.z * m[7] + m[10];
  p.z = v.x * m[2] + v.y * m[5] + v.z * m[8] + m[11];
  lens.scratch = p.z - lens.near;
  if (!std::signbit(lens.scratch)) {
    p.w = 1.0f / p.z;
    scale = lens.focal * p.w;
  } else {
    // Nothing is divided on this side, so a z of 0 cannot make w infinite. With a near distance of
    // 1 both values equal those for z = 1.
    p.w = lens.near;
    scale = lens.focal;
  }
  return p;
}

void ProjectOne(ViewVertex& view, ScreenVertex& screen, const SceneVertex& source,
                const Matrix34& matrix, Lens& lens) {
  float s;
  const ViewVertex p = ToCamera(source, matrix, lens, s);
  view = p;
  // With focal 614.4, centre 320 and z = 2, s is 307.2 and an x of 1 lands at 627.2.
  screen.x = lens.centre_x + s * p.x;
  screen.y = lens.centre_y + s * p.y;
}

void ProjectRange(const char* what, std::int32_t start, std::int32_t count,
                  const SceneVertex* vertices, const Matrix34& matrix) {
  CheckRange(what, start, count);
  Lens lens = LoadLens();
  const Matrix34 m = matrix;
  for (std::int32_t i = 0; i < count; ++i)
    ProjectOne(VertexBuffers.ViewVertices[start + i], VertexBuffers.ScreenVertices[start + i],
               vertices[i], m, lens);
  StoreScratch(lens);
}

Matrix34 InView(const Matrix34& matrix) {
  Matrix34 m = matrix;
  // ConcatMatrix changes its first argument, hence the copy; the model matrix applies first, the
  // view second.
  ConcatMatrix(m, ViewSetup.ViewMatrix);
  return m;
}

// The body part a skinned vertex names, by the figure's part map.
std::int32_t PartOf(const SceneVertex& v) {
  const float part = std::nearbyint(v.w);
  // The negated form also refuses NaN, for which both comparisons are false. It must precede the
  // cast to an integer, which is undefined for values out of range.
  if (!(part >= 0.0f && part < static_cast<float>(kBodyParts))) {
    char code[96];
    std::snprintf(code, sizeof code, "TransformSkinnedModel: body part %g is not 0..%d",
                  static_cast<double>(v.w), kBodyParts - 1);
    ExFatalError("Error", code);
  }
  // Any nonzero select takes row 1. Part 2 uses matrix 4 under select 0 and matrix 2 otherwise;
  // part 6 uses 6 and 9.
  return kPartMap[Transform.FigureMirrorSelect != 0][static_cast<std::int32_t>(part)];
}

// The tests are strict, so a z of 0 or less fails. With a horizontal factor of 1.92 and z = 10,
// |x| must stay below about 5.2.
bool InsidePyramid(const ViewVertex& v) {
  return std::fabs(v.x * Projection.HorizontalClipFactor) < v.z &&
         std::fabs(v.y * Projection.VerticalClipFactor) < v.z;
}

}  // namespace

void TransformProjectVertices(ViewVertex* view, ScreenVertex* screen, const SceneVertex* source,
                              const Matrix34& matrix, std::int32_t count) {
  // One count serves both outputs, so the larger of the two start indices decides whether it fits.
  CheckRange("TransformProjectVertices",
             std::max(StartInBuffer(view, VertexBuffers.ViewVertices),
                      StartInBuffer(screen, VertexBuffers.ScreenVertices)),
             count);
  Lens lens = LoadLens();
  const Matrix34 m = matrix;
  for (std::int32_t i = 0; i < count; ++i) ProjectOne(view[i], screen[i], source[i], m, lens);
  StoreScratch(lens);
}

void TransformPoints(ViewVertex* out, const SceneVertex* source, const Matrix34& matrix,
                     std::int32_t count) {
  CheckRange("TransformPoints", StartInBuffer(out, VertexBuffers.ViewVertices), count);
  Lens lens = LoadLens();
  const Matrix34 m = matrix;
  float scale;
  for (std::int32_t i = 0; i < count; ++i) out[i] = ToCamera(source[i], m, lens, scale);
  StoreScratch(lens);
}

void TransformModel(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices) {
  ProjectRange("TransformModel", 0, count, vertices, InView(matrix));
}

void TransformModelInView(const Matrix34& matrix, std::int32_t count,
                          const SceneVertex* vertices) {
  ProjectRange("TransformModelInView", 0, count, vertices, matrix);
}

void TransformModelCopyMatrix(const Matrix34& matrix, std::int32_t count,
                              const SceneVertex* vertices) {
  const Matrix34 copy = matrix;
  ProjectRange("TransformModelCopyMatrix", 0, count, vertices, copy);
}

void TransformModelRange(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices,
                         std::int32_t start) {
  ProjectRange("TransformModelRange", start, count, vertices, matrix);
}

// The view matrix is not applied here, so the part matrices must already lead to camera space, and
// the array must hold kBodyParts of them.
void TransformSkinnedModel(const Matrix34* part_matrices, std::int32_t count,
                           const SceneVertex* vertices) {
  CheckRange("TransformSkinnedModel", 0, count);
  Lens lens = LoadLens();
  for (std::int32_t i = 0; i < count; ++i)
    ProjectOne(VertexBuffers.ViewVertices[i], VertexBuffers.ScreenVertices[i], vertices[i],
               part_matrices[PartOf(vertices[i])], lens);
  StoreScratch(lens);
}

void TransformModelToView(const Matrix34& matrix, std::int32_t count,
                          const SceneVertex* vertices) {
  TransformPoints(VertexBuffers.ViewVertices, vertices, InView(matrix), count);
}

void TransformPointsWith(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices) {
  TransformPoints(VertexBuffers.ViewVertices, vertices, matrix, count);
}

// The returned pointer leads to shared storage that the next call overwrites; copy the result to
// keep it.
const float* TransformShortPointToView(const std::int16_t point[3]) {
  const SceneVertex widened{static_cast<float>(point[0]), static_cast<float>(point[1]),
                            static_cast<float>(point[2]), 0.0f};
  ViewVertex out;
  TransformPoints(&out, &widened, ViewSetup.ViewMatrix, 1);
  Transform.PointResult[0] = out.x;
  Transform.PointResult[1] = out.y;
  Transform.PointResult[2] = out.z;
  Transform.PointResult[3] = out.w;
  return Transform.PointResult;
}

void ProjectFlagPoints(const Matrix34& matrix, std::int32_t count, const SceneVertex* vertices) {
  TransformPoints(VertexBuffers.ViewVertices, vertices, matrix, count);
  // Only the centre and focal length are fixed; w still follows Projection.NearDistance. For x = 1
  // and z = 4, w is 0.25 and the screen x is 320 + 153.6 = 473.6.
  for (std::int32_t i = 0; i < count; ++i) {
    const ViewVertex& v = VertexBuffers.ViewVertices[i];
    VertexBuffers.ScreenVertices[i].x = kFlagCentreX + v.x * v.w * kFlagFocal;
    VertexBuffers.ScreenVertices[i].y = kFlagCentreY + v.y * v.w * kFlagFocal;
  }
}

std::int32_t IsInstanceVisible(const Instance& instance) {
  const float* t = &instance.matrix.m[9];
  const SceneVertex position{t[0], t[1], t[2], 0.0f};
  ViewVertex centre;
  TransformPoints(&centre, &position, ViewSetup.ViewMatrix, 1);
  // This precedes the box test, so an instance whose origin is behind the eye is out even if its
  // box reaches in front.
  if (centre.z <= 0.0f) return 0;
  if (InsidePyramid(centre)) return 1;
  // Overwrites the first kBoxCorners entries of ViewVertices, so earlier results there must be
  // used before this call.
  TransformModelToView(instance.matrix, kBoxCorners, instance.model->bounds);
  for (int i = 0; i < kBoxCorners; ++i) {
    const ViewVertex& corner = VertexBuffers.ViewVertices[i];
    if (corner.z > 0.0f && InsidePyramid(corner)) return 1;
  }
  return 0;
}
