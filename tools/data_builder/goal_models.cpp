#include "tools/data_builder/goal_models.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "records/tim_files.h"
#include "tools/data_builder/model_shapes.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

// The goal as the match engine knows it: the posts' inner faces 934 either
// side of the centre and their outer faces 967, the bar from 614 to 656,
// the net 460 deep. Models sit 539 from the goal line, the instances' x.
constexpr float kHalfWidth = 934, kPostOuter = 967;
constexpr float kBarLow = 614, kBarHigh = 656;
constexpr float kNetDepth = 460;
constexpr float kGoalLine = -539, kNetBack = kGoalLine + kNetDepth;
constexpr float kPostHalfThickness = 16;
constexpr int kMesh = 9;  // net panels are 9 x 9 vertices, 8 x 8 cells

constexpr std::uint32_t kNetTim = 0, kWhiteTim = 1;
constexpr int kNetTimSize = 32, kWhiteTimSize = 16;
constexpr QuadTexels kWhite{0, 0, kWhiteTimSize - 1, kWhiteTimSize - 1};

// Net meshes are laid out in the panels' own space: x across the mouth, z
// along the depth (the goal line at -539, the back at -79), y the model's
// height turned over. Each is a regular 9 x 9 grid, vertex 9j + c at
// origin + c * along_c + j * along_j, both from the panel's minimum, as the
// net deformation indexes it: its rows j run along z (side nets, roof) or x
// (back net), its columns c along y (side nets, back net) or x (roof).
struct NetPanelShape {
  Point3 origin, along_c, along_j;
  Point3 normal;      // into the goal
  int u_span, v_span;  // texels of one cell, holes of about 30 units
};

const NetPanelShape kNetPanels[4] = {
    // 0: the back net, c down from the bar to the ground, j across.
    {{-kHalfWidth, kBarLow, kNetBack}, {0, -kBarLow / 8, 0}, {2 * kHalfWidth / 8, 0, 0},
     {0, 0, -1}, 12, 28},
    // 1: the roof, c across, j from the goal line to the back.
    {{-kHalfWidth, kBarLow, kGoalLine}, {2 * kHalfWidth / 8, 0, 0}, {0, 0, kNetDepth / 8},
     {0, -1, 0}, 28, 8},
    // 2 and 3: the side nets at -934 and +934, c down, j to the back.
    {{-kHalfWidth, kBarLow, kGoalLine}, {0, -kBarLow / 8, 0}, {0, 0, kNetDepth / 8},
     {1, 0, 0}, 12, 8},
    {{kHalfWidth, kBarLow, kGoalLine}, {0, -kBarLow / 8, 0}, {0, 0, kNetDepth / 8},
     {-1, 0, 0}, 12, 8},
};

// Whole units, as the int16 bank keeps them.
Point3 Whole(const Point3& p) {
  return {std::round(p.x), std::round(p.up), std::round(p.z)};
}

Point3 MeshPoint(const NetPanelShape& s, int c, int j) {
  return Whole({s.origin.x + c * s.along_c.x + j * s.along_j.x,
                s.origin.up + c * s.along_c.up + j * s.along_j.up,
                s.origin.z + c * s.along_c.z + j * s.along_j.z});
}

// The goal objects' space: x along the depth, z across; a panel's point
// (x, up, z) lies at (z, up, -x) there.
Point3 InGoalSpace(const Point3& p) { return {p.z, p.up, -p.x}; }

// The 8 x 8 cells of a mesh whose vertex (0, 0) is `base`.
void AddNetCells(ModelDescription& m, const NetPanelShape& s, std::uint16_t base) {
  const auto u = static_cast<std::uint8_t>(s.u_span), v = static_cast<std::uint8_t>(s.v_span);
  for (int j = 0; j + 1 < kMesh; ++j) {
    for (int i = 0; i + 1 < kMesh; ++i) {
      PrimFT4Image cell{};
      const int at = j * kMesh + i;
      const int corners[4] = {at, at + 1, at + kMesh + 1, at + kMesh};
      for (int k = 0; k < 4; ++k) cell.vertices[k] = static_cast<std::uint16_t>(base + corners[k]);
      const std::uint8_t texels[8] = {0, 0, u, 0, u, v, 0, v};
      for (int k = 0; k < 8; ++k) cell.texels[k] = texels[k];
      cell.texture = kNetTim;
      m.ft4.push_back(cell);
    }
  }
}

// A deformable panel: the bare mesh, no normals.
ModelDescription NetPanelModel(int panel) {
  const NetPanelShape& s = kNetPanels[panel];
  ModelDescription m;
  for (int j = 0; j < kMesh; ++j)
    for (int c = 0; c < kMesh; ++c) m.vertices.push_back(ModelVertex(MeshPoint(s, c, j)));
  AddNetCells(m, s, 0);
  return m;
}

// The goal-line object: the goal frame standing on the line, two posts and
// the bar on them, white. It is placed at both goal lines turned half
// round, which the frame, centred on the line, does not show. The nets are
// the goal objects', so a net swapped for its moving panel leaves the posts
// standing.
ModelDescription GoalLineObjectModel() {
  constexpr float x0 = -kPostHalfThickness, x1 = kPostHalfThickness;
  ModelDescription m;
  AddLitBox(m, {x0, 0, -kPostOuter}, {x1, kBarLow, -kHalfWidth}, kWhiteTim, kWhite);
  AddLitBox(m, {x0, 0, kHalfWidth}, {x1, kBarLow, kPostOuter}, kWhiteTim, kWhite);
  AddLitBox(m, {x0, kBarLow, -kPostOuter}, {x1, kBarHigh, kPostOuter}, kWhiteTim, kWhite);
  return m;
}

// Goal object `object` as normally drawn: its panel's rest mesh in goal
// space (vertex numbers as in the panel), lit.
ModelDescription GoalObjectModel(int object) {
  const NetPanelShape& s = kNetPanels[object];
  ModelDescription m;
  for (int j = 0; j < kMesh; ++j)
    for (int c = 0; c < kMesh; ++c)
      AddLitVertex(m, InGoalSpace(MeshPoint(s, c, j)), InGoalSpace(s.normal));
  AddNetCells(m, s, 0);
  return m;
}

// A thin white pole 1.5 m high with a two-colour flag at its top, flying
// along model x (into the pitch at every placement).
ModelDescription FlagPostModel() {
  constexpr float kPole = 5, kHeight = 380, kFlagLength = 100, kFlagDrop = 70;
  ModelDescription m;
  AddLitBox(m, {-kPole, 0, -kPole}, {kPole, kHeight, kPole}, kWhiteTim, kWhite);
  const Point3 along{0, 0, 1};  // the flag's flat records are not lit
  const float top = kHeight - 4, middle = top - kFlagDrop / 2, bottom = top - kFlagDrop;
  const std::uint16_t a = AddLitVertex(m, {kPole, top, 0}, along);
  AddLitVertex(m, {kPole + kFlagLength, top, 0}, along);
  AddLitVertex(m, {kPole + kFlagLength, middle, 0}, along);
  AddLitVertex(m, {kPole, middle, 0}, along);
  AddLitVertex(m, {kPole + kFlagLength, bottom, 0}, along);
  AddLitVertex(m, {kPole, bottom, 0}, along);
  const std::uint16_t upper[4] = {a, static_cast<std::uint16_t>(a + 1),
                                  static_cast<std::uint16_t>(a + 2),
                                  static_cast<std::uint16_t>(a + 3)};
  const std::uint16_t lower[4] = {static_cast<std::uint16_t>(a + 3),
                                  static_cast<std::uint16_t>(a + 2),
                                  static_cast<std::uint16_t>(a + 4),
                                  static_cast<std::uint16_t>(a + 5)};
  AddTwoSidedQuad(m, upper, TimColour(31, 28, 2));
  AddTwoSidedQuad(m, lower, TimColour(29, 4, 3));
  return m;
}

// Built like the others but never drawn: a small box.
ModelDescription PropModel() {
  ModelDescription m;
  AddLitBox(m, {-20, 0, -20}, {20, 40, 20}, kWhiteTim, kWhite);
  return m;
}

// A water bottle by the touchline, made at 4096 / 1224 of its size (the game
// scales it down): a six-sided prism 70 high and 10 round in the world. Its
// axis lies off along -z, so that one flat side is the plane z = 0: it
// stands on the ground at the upright placements and lies on that side at
// those turned by a quarter about x.
ModelDescription PitchSideObjectModel() {
  constexpr float kScale = 4096.0f / 1224.0f;
  constexpr float kRadius = 10 * kScale, kHeight = 70 * kScale;
  constexpr int kSides = 6;
  constexpr double kTurn = 6.283185307179586;
  ModelDescription m;
  const double apothem = kRadius * std::cos(kTurn / (2 * kSides));
  Point3 ring[kSides];
  for (int k = 0; k < kSides; ++k) {
    const double a = kTurn * k / kSides;
    ring[k] = {static_cast<float>(std::round(kRadius * std::cos(a))), 0,
               static_cast<float>(std::round(kRadius * std::sin(a) - apothem))};
  }
  for (int k = 0; k < kSides; ++k) {
    const Point3 &p = ring[k], &q = ring[(k + 1) % kSides];
    const double mid = kTurn * (k + 0.5) / kSides;
    const Point3 normal{static_cast<float>(std::cos(mid)), 0, static_cast<float>(std::sin(mid))};
    // Corners: bottom p, top p, top q, bottom q, wound out of the bottle.
    const std::uint16_t b = AddLitVertex(m, {p.x, 0, p.z}, normal);
    AddLitVertex(m, {p.x, kHeight, p.z}, normal);
    AddLitVertex(m, {q.x, kHeight, q.z}, normal);
    AddLitVertex(m, {q.x, 0, q.z}, normal);
    PrimFST4Image side{};
    const std::uint8_t texels[8] = {0, 0, 0, kWhiteTimSize - 1, kWhiteTimSize - 1,
                                    kWhiteTimSize - 1, kWhiteTimSize - 1, 0};
    for (int c = 0; c < 4; ++c) {
      side.vertices[c] = static_cast<std::uint16_t>(b + c);
      side.lights[c] = static_cast<std::uint16_t>(b + c);
    }
    for (int c = 0; c < 8; ++c) side.texels[c] = texels[c];
    side.texture = kWhiteTim;
    m.fst4.push_back(side);
  }
  // The caps as fans over the sides' corners: the top blue, the bottom white.
  for (int k = 1; k + 1 < kSides; ++k) {
    const auto top = [](int side) { return static_cast<std::uint16_t>(side * 4 + 1); };
    const auto bottom = [](int side) { return static_cast<std::uint16_t>(side * 4); };
    m.f3.push_back(PrimF3Image{{top(0), top(k + 1), top(k)}, TimColour(4, 10, 28)});
    m.f3.push_back(PrimF3Image{{bottom(0), bottom(k), bottom(k + 1)}, TimColour(28, 28, 28)});
  }
  return m;
}

// Threads on a 4-pixel pitch over transparent holes (colour 0).
Bytes NetTim() {
  TimDescription tim;
  tim.bits = 4;
  tim.width = kNetTimSize;
  tim.height = kNetTimSize;
  tim.colours = {0, TimColour(31, 31, 31)};
  tim.pixels.resize(kNetTimSize * kNetTimSize);
  for (int y = 0; y < kNetTimSize; ++y)
    for (int x = 0; x < kNetTimSize; ++x)
      tim.pixels[y * kNetTimSize + x] = (x % 4 == 0 || y % 4 == 0) ? 1 : 0;
  return TimImage(tim);
}

Bytes WhiteTim() {
  TimDescription tim;
  tim.bits = 4;
  tim.width = kWhiteTimSize;
  tim.height = kWhiteTimSize;
  tim.colours = {TimColour(31, 31, 31)};
  tim.pixels.assign(kWhiteTimSize * kWhiteTimSize, 0);
  return TimImage(tim);
}

}  // namespace

Bytes GoalModelBank() {
  std::vector<ModelDescription> models;
  for (int panel = 0; panel < 4; ++panel) models.push_back(NetPanelModel(panel));
  for (int object = 0; object < 4; ++object) models.push_back(GoalObjectModel(object));
  models.push_back(GoalLineObjectModel());
  models.push_back(FlagPostModel());
  models.push_back(PropModel());
  models.push_back(PitchSideObjectModel());
  return ModelBankImage(models, true);
}

Bytes NetTextureBank() { return MadImage({NetTim(), WhiteTim()}); }

}  // namespace data_builder
