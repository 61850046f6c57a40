/*
 * Draws a figure's ground shadows, one for each stadium light in use that casts them, from either
 * twelve boxes or the body and head models. BuildFigureShadowBoxes fills one shared set of boxes
 * when it is marked pending; DrawFigureShadows then chooses between the two by detail option and
 * level. Both ways multiply the part matrices by the light's shadow matrix, transform into the
 * shared screen vertices and draw from there. The part matrices must therefore already belong to
 * the figure being drawn, and each result must be drawn before the next transform replaces it.
 */
#include "scene/figure_shadows.h"

#include <algorithm>
#include <cmath>

#include "match/camera_words.h"
#include "records/detail_settings.h"
#include "render/matrix.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/heads.h"
#include "scene/scene_lighting.h"

namespace {

constexpr std::int32_t kHeadPart = 1;
constexpr std::int32_t kHipBox = 11;  // drawn with part 0's matrix
constexpr std::int32_t kFloodlightCount = 4;
constexpr std::int32_t kFarthestLevel = 3;
constexpr std::int32_t kShadowBodyLevel = 2;
constexpr std::int32_t kShadowHeadLevel = 1;
// Equals the 0.6 that AddBodyVertices applies, so the fixed arm boxes fit the same part matrices
// as the measured ones.
constexpr float kModelScale = 0.6f;

// The four corners of each face of a box.
constexpr std::uint8_t kBoxFaces[6][4] = {{0, 1, 3, 2}, {5, 4, 6, 7}, {1, 5, 7, 3},
                                         {4, 0, 2, 6}, {2, 3, 7, 6}, {0, 4, 5, 1}};

// Corners run around the outline in order. With a count of 4 the last two entries are zero filler
// and must not be read.
struct OutlineShape {
  std::uint8_t count;
  std::uint8_t corners[6];
};

constexpr OutlineShape kOutlineShapes[26] = {
    {6, {4, 0, 1, 3, 7, 6}}, {6, {6, 4, 5, 1, 3, 2}}, {6, {2, 6, 7, 5, 1, 0}},
    {6, {0, 2, 3, 7, 5, 4}}, {6, {4, 5, 7, 3, 2, 0}}, {6, {0, 1, 5, 7, 6, 2}},
    {6, {2, 3, 1, 5, 4, 6}}, {6, {6, 7, 3, 1, 0, 4}}, {6, {2, 0, 1, 5, 7, 3}},
    {6, {3, 2, 0, 4, 5, 1}}, {6, {1, 3, 2, 6, 4, 0}}, {6, {0, 1, 3, 7, 6, 2}},
    {6, {6, 2, 3, 1, 5, 7}}, {6, {3, 7, 6, 4, 0, 2}}, {6, {2, 3, 7, 5, 4, 6}},
    {6, {4, 6, 7, 3, 1, 5}}, {6, {7, 5, 4, 0, 2, 6}}, {6, {6, 7, 5, 1, 0, 4}},
    {6, {7, 3, 1, 0, 4, 5}}, {6, {2, 6, 4, 5, 1, 0}}, {4, {0, 1, 3, 2}},
    {4, {6, 7, 5, 4}},       {4, {1, 5, 7, 3}},       {4, {4, 0, 2, 6}},
    {4, {2, 3, 7, 6}},       {4, {1, 0, 4, 5}},
};

// The code has bit f set for face f of kBoxFaces. Code 21 is 1 + 4 + 16, so faces 0, 2 and 4;
// shape 5 then runs 0, 1, 5, 7, 6, 2 around them, leaving out corner 3, which they share, and the
// hidden corner 4.
struct CodeShape {
  std::uint8_t code, shape;
};

// The face codes that draw an outline; every other code draws nothing.
constexpr CodeShape kOutlineCodes[] = {
    {1, 20},  {2, 21},  {4, 22},  {5, 8},   {6, 15},  {8, 23},  {9, 10},  {10, 16}, {16, 24},
    {17, 11}, {18, 14}, {20, 12}, {21, 5},  {22, 6},  {24, 13}, {25, 0},  {26, 3},  {32, 25},
    {33, 9},  {36, 18}, {37, 4},  {38, 7},  {40, 19}, {41, 1},  {42, 2},
};

struct ArmBox {
  std::int16_t corners[kBoxCorners][3];
  std::int16_t move[3];  // added before the 0.6
};

// The arms' boxes are fixed: the hands' own vertices make poor boxes.
constexpr ArmBox kArmBoxes[4] = {
    {{{-160, -119, 3},
      {-101, -110, 2},
      {-91, -297, 11},
      {-71, -187, 4},
      {-152, -118, -56},
      {-98, -107, -55},
      {-98, -297, -67},
      {-79, -188, -53}},
     {106, 235, 13}},
    {{{-163, 65, 10},
      {-142, 78, -1},
      {-155, -118, -21},
      {-131, -114, -55},
      {-132, 90, 26},
      {-122, 91, -13},
      {-125, -114, 4},
      {-102, -110, -34}},
     {136, 102, 7}},
    {{{106, -110, 2},
      {165, -119, 3},
      {76, -187, 4},
      {96, -296, 12},
      {103, -107, -55},
      {157, -118, -56},
      {84, -188, -53},
      {103, -297, -67}},
     {-111, 235, 14}},
    {{{127, 91, -13},
      {147, 78, -1},
      {107, -110, -34},
      {136, -114, -55},
      {137, 90, 26},
      {168, 65, 10},
      {130, -114, 4},
      {160, -118, -21}},
     {-140, 103, 8}},
};
// The arms take boxes 2..5, which are drawn as whole triangles, so their skewed corners never go
// through the outline table.
constexpr std::int32_t kFirstArmBox = 2;

struct Extent {
  float lo[3] = {0, 0, 0};  // both start at 0: every box holds its part's origin
  float hi[3] = {0, 0, 0};
  float Centre(int a) const { return (lo[a] + hi[a]) / 2; }
  float Size(int a) const { return hi[a] - lo[a]; }
};

// Bit 0 of the corner number picks high x, bit 1 high y and bit 2 high z: corner 5 is high x, low
// y, high z. kBoxFaces and kOutlineShapes rely on this numbering.
void WriteCorners(FigureShadowBox& box, const float lo[3], const float hi[3]) {
  for (int k = 0; k < kBoxCorners; ++k)
    box[k] = {(k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2], 0};
}

// The part of a body vertex; -1 for a word outside the twelve parts.
std::int32_t VertexPart(const SceneVertex& v) {
  const float part = std::nearbyint(v.w);
  // Tested before the cast, as converting an out-of-range float is undefined. The negated form
  // also turns away NaN, which fails both comparisons.
  if (!(part >= 0 && part < static_cast<float>(kBodyParts))) return -1;
  return static_cast<std::int32_t>(part);
}

// Grows each part's extent from the zeros it starts with. A part without vertices keeps zero size,
// and its box shrinks to a point at the origin.
void MeasureParts(const Model& body, Extent parts[kBodyParts]) {
  for (std::uint32_t i = 0; i < body.vertex_count; ++i) {
    const SceneVertex& v = body.vertices[i];
    const std::int32_t p = VertexPart(v);
    if (p < 0) continue;
    const float at[3] = {v.x, v.y, v.z};
    for (int a = 0; a < 3; ++a) {
      parts[p].lo[a] = std::min(parts[p].lo[a], at[a]);
      parts[p].hi[a] = std::max(parts[p].hi[a], at[a]);
    }
  }
}

// Half widths across x, along y and across z: part 0 the widest.
void PartBox(std::int32_t p, Extent e, FigureShadowBox& box) {
  // The extent is a copy, so stretching it here leaves the caller's measurements alone. With y
  // from -10 to 20 the top becomes 30, and the centre 10 and half height 20 give a box from -10 to
  // 30.
  if (p == 7 || p == 10) e.hi[1] *= 1.5f;
  const float half[3] = {(p == 0 ? 0.4f : 0.3f) * e.Size(0), 0.5f * e.Size(1),
                         0.3f * e.Size(2)};
  float lo[3], hi[3];
  for (int a = 0; a < 3; ++a) {
    lo[a] = e.Centre(a) - half[a];
    hi[a] = e.Centre(a) + half[a];
  }
  WriteCorners(box, lo, hi);
}

// Under the hips: as wide as part 0's middle, reaching down past its end.
void HipBox(const Extent& hips, FigureShadowBox& box) {
  // The box hangs from the low y end of part 0: with y from -20 to 80 it spans -55 to -20. In x it
  // keeps 60% of the width, in z 80% of the depth.
  const float lo[3] = {hips.Centre(0) - 0.3f * hips.Size(0), hips.lo[1] - 0.35f * hips.Size(1),
                       hips.Centre(2) - 0.4f * hips.Size(2)};
  const float hi[3] = {hips.Centre(0) + 0.3f * hips.Size(0), hips.lo[1],
                       hips.Centre(2) + 0.4f * hips.Size(2)};
  WriteCorners(box, lo, hi);
}

// The move is added in model units, before scaling: the first box's corner 0 has x (-160 + 106) *
// 0.6 = -32.4 and y (-119 + 235) * 0.6 = 69.6.
void WriteArmBox(const ArmBox& arm, FigureShadowBox& box) {
  for (int k = 0; k < kBoxCorners; ++k) {
    const std::int16_t* c = arm.corners[k];
    box[k] = {static_cast<float>(c[0] + arm.move[0]) * kModelScale,
              static_cast<float>(c[1] + arm.move[1]) * kModelScale,
              static_cast<float>(c[2] + arm.move[2]) * kModelScale, 0};
  }
}

// The option in force: one lower under four floodlights.
std::int32_t ShadowDetail() {
  std::int32_t n = DetailSettings.PlayerShadowsOption;
  if (StadiumLights.ShadowLightCount == static_cast<float>(kFloodlightCount)) --n;
  return n;
}

// Part matrices (camera space) turned onto the ground along light i: the
// view's copy of the light's projection, which works in camera space.
const Matrix34& ShadowInView(std::int32_t light) { return ViewSetup.ViewShadowMatrices[light]; }

std::uint16_t BoxVertex(std::int32_t box, std::uint8_t corner) {
  return static_cast<std::uint16_t>(box * kBoxCorners + corner);
}

void SetTriangle(PrimFST3& r, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  r.vertices[0] = a;
  r.vertices[1] = b;
  r.vertices[2] = c;
}

void SetQuad(PrimFST4& r, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  r.vertices[0] = a;
  r.vertices[1] = b;
  r.vertices[2] = c;
  r.vertices[3] = d;
}

// Box j's corners go to screen vertices j * 8 onwards, the places BoxVertex and BoxFaceCode count
// on.
void ProjectBoxes(std::int32_t light) {
  for (std::int32_t j = 0; j < kBodyParts; ++j) {
    Matrix34 m;
    MultiplyMatrix(m, FigureDrawing.PartMatrices[j == kHipBox ? 0 : j], ShadowInView(light));
    SceneVertex corners[kBoxCorners];
    for (int k = 0; k < kBoxCorners; ++k) {
      const FigureShadowCorner& c = FigureShadows.FigureShadowBoxes[j][k];
      corners[k] = {c.x, c.y, c.z, 0};
    }
    TransformModelRange(m, kBoxCorners, corners, j * kBoxCorners);
  }
}

// Boxes 0..5: two triangles a face.
std::int32_t WholeBoxTriangles() {
  std::int32_t n = 0;
  for (std::int32_t j = 0; j < kShadowBoxesWhole; ++j)
    for (const auto& f : kBoxFaces) {
      const std::uint16_t a = BoxVertex(j, f[0]), b = BoxVertex(j, f[1]), c = BoxVertex(j, f[2]),
                          d = BoxVertex(j, f[3]);
      // Both triangles take the face's corners backwards, as OutlineQuads does with its outlines.
      // Face 0 of box 1 gives 8, 11, 9 and 8, 10, 11.
      SetTriangle(FigureShadows.Triangles[n++], a, c, b);
      SetTriangle(FigureShadows.Triangles[n++], a, d, c);
    }
  return n;
}

// Boxes 6..11: the outline their turned faces make, one or two quads.
std::int32_t OutlineQuads() {
  std::int32_t n = 0;
  for (std::int32_t j = kShadowBoxesWhole; j < kBodyParts; ++j) {
    // The code is read from the projected corners, so ProjectBoxes must have run for this same
    // light.
    const std::int32_t shape = OutlineShapeOf(BoxFaceCode(j * kBoxCorners));
    if (shape < 0) continue;
    const OutlineShape& s = kOutlineShapes[shape];
    auto v = [&](int i) { return BoxVertex(j, s.corners[i]); };
    // A six-cornered outline is split along the line from corner 0 to corner 3, which both quads
    // share. Shape 5 gives 0, 7, 5, 1 and 0, 2, 6, 7, plus the box's first vertex.
    SetQuad(FigureShadows.Quads[n++], v(0), v(3), v(2), v(1));
    if (s.count == 6) SetQuad(FigureShadows.Quads[n++], v(0), v(5), v(4), v(3));
  }
  return n;
}

void DrawBoxesAlong(std::int32_t light) {
  ProjectBoxes(light);
  const std::int32_t triangles = WholeBoxTriangles();
  const std::int32_t quads = OutlineQuads();
  // Six whole boxes of six faces make 72 triangles every time, so only the quads, which can come
  // to none, need a check.
  Renderer.hwfpSDrawFST3(FigureShadows.Triangles, VertexBuffers.ScreenVertices, 0, triangles);
  if (quads > 0)
    Renderer.hwfpSDrawFST4(FigureShadows.Quads, VertexBuffers.ScreenVertices, 0, quads);
}

void DrawModelsAlong(std::int32_t light, const Model* body, const Model* head) {
  Matrix34 parts[kBodyParts];
  for (std::int32_t p = 0; p < kBodyParts; ++p)
    MultiplyMatrix(parts[p], FigureDrawing.PartMatrices[p], ShadowInView(light));
  if (body && body->primitives) {
    TransformSkinnedModel(parts, static_cast<std::int32_t>(body->vertex_count), body->vertices);
    // The body is drawn before the head is transformed, because both are drawn from the start of
    // the same screen vertices.
    DrawShadowGroups(*body->primitives);
  }
  if (head && head->primitives) {
    const std::int32_t mode = MatchCamera.CurrentCameraMode;
    const auto count = static_cast<std::int32_t>(head->vertex_count);
    if (mode == 3 || mode == 5)
      TransformModelCopyMatrix(parts[kHeadPart], count, head->vertices);
    else
      TransformModelInView(parts[kHeadPart], count, head->vertices);
    DrawShadowGroups(*head->primitives);
  }
}

}  // namespace

void BuildFigureShadowBoxes(const Model& body) {
  // The boxes serve every figure, so the first body passed in while they are pending shapes them
  // all; later calls return at once until the flag is set again.
  if (!FigureShadows.BoxesPending) return;
  FigureShadows.BoxesPending = false;
  Extent parts[kBodyParts];
  MeasureParts(body, parts);
  for (std::int32_t p = 0; p < kBodyParts; ++p)
    PartBox(p, parts[p], FigureShadows.FigureShadowBoxes[p]);
  // The hip and arm boxes replace what the loop wrote for 11 and 2..5, so they have to come after
  // it.
  HipBox(parts[0], FigureShadows.FigureShadowBoxes[kHipBox]);
  for (std::int32_t a = 0; a < 4; ++a)
    WriteArmBox(kArmBoxes[a], FigureShadows.FigureShadowBoxes[kFirstArmBox + a]);
}

void DrawFigureShadows(const PlayerRecord& player, std::int32_t level) {
  const std::int32_t n = ShadowDetail();
  // An option of 2 under four floodlights counts as 1: models up to level 2, boxes at level 3. An
  // option of 1 drops to 0 there and gives boxes at every level.
  if (n < 1 || (level == kFarthestLevel && n == 1)) {
    DrawFigureBoxShadow(player);
    return;
  }
  DrawDetailedFigureShadow(FigureShadowBody(player.index), FigureShadowHead(player.index));
}

// The record goes unused: the pose comes from FigureDrawing.PartMatrices and the shape from the
// shared boxes.
void DrawFigureBoxShadow(const PlayerRecord&) {
  const std::int32_t lights = StadiumLightsInUse();
  for (std::int32_t i = 0; i < lights; ++i)
    if (StadiumLights.CastsShadow[i]) DrawBoxesAlong(i);
}

// Either model may be null; DrawModelsAlong skips that one and still draws the other.
void DrawDetailedFigureShadow(const Model* body, const Model* head) {
  const std::int32_t lights = StadiumLightsInUse();
  for (std::int32_t i = 0; i < lights; ++i)
    if (StadiumLights.CastsShadow[i]) DrawModelsAlong(i, body, head);
}

void DrawShadowGroups(const PrimitiveBlock& block) {
  if (!block.fst3.empty())
    Renderer.hwfpSDrawFST3(block.fst3.data(), VertexBuffers.ScreenVertices, 0,
                           static_cast<std::int32_t>(block.fst3.size()));
  if (!block.fst4.empty())
    Renderer.hwfpSDrawFST4(block.fst4.data(), VertexBuffers.ScreenVertices, 0,
                           static_cast<std::int32_t>(block.fst4.size()));
}

// The detailed shadow projects the level-2 body and the level-1 head.
const Model* FigureShadowBody(std::int32_t figure) {
  if (figure < 0 || figure >= kFigureCount) return nullptr;
  const Instance* body = Figures.FigureBodies[figure][kShadowBodyLevel];
  return body ? body->model : nullptr;
}

// Gives null for a figure number out of range or a head that isn't loaded, and the shadow is then
// drawn without it.
const Model* FigureShadowHead(std::int32_t figure) {
  if (figure < 0 || figure >= kFigureCount) return nullptr;
  const Instance* head = Heads.FigureHeads[figure][kShadowHeadLevel];
  return head ? head->model : nullptr;
}

std::uint32_t BoxFaceCode(std::int32_t first) {
  const ScreenVertex* s = VertexBuffers.ScreenVertices + first;
  std::uint32_t code = 0;
  for (std::uint32_t f = 0; f < 6; ++f) {
    const ScreenVertex& a = s[kBoxFaces[f][0]];
    const ScreenVertex& b = s[kBoxFaces[f][1]];
    const ScreenVertex& c = s[kBoxFaces[f][2]];
    // Compares the two halves of a cross product to see which way the face's first three corners
    // turn on screen. A face seen edge-on gives equality and sets no bit.
    if ((a.x - c.x) * (a.y - b.y) < (a.y - c.y) * (a.x - b.x)) code |= 1u << f;
  }
  return code;
}

std::int32_t OutlineShapeOf(std::uint32_t code) {
  for (const CodeShape& c : kOutlineCodes)
    if (c.code == code) return c.shape;
  return -1;
}
